/*
 * Pins chosen enum values and the conversions between values and names: skins go to their name and
 * back, a value outside the enum prints as its number, and an unknown name gives an empty
 * optional.
 */
#include "game/flow/GameTypes.h"

#include <gtest/gtest.h>

namespace {

TEST(GameTypesTest, StoredNumbersAreFixed) {
    EXPECT_EQ(static_cast<int>(TypeStateGame::Pause), 5);
    EXPECT_EQ(static_cast<int>(TypeBone::Leg_Right_2), 10);
    EXPECT_EQ(static_cast<int>(TypeSkin::AvocadoMan), 14);
    EXPECT_EQ(static_cast<int>(TypeSound::SFX_Click), 10) << "sound values start at 10";
    EXPECT_EQ(static_cast<int>(TypeSound::SfX_Bomb), 25);
    EXPECT_EQ(static_cast<int>(TypeEffect::FX_Bounce), 3);
    EXPECT_EQ(static_cast<int>(TypeBonus::Subtract), 3);
}

TEST(GameTypesTest, NamesRoundTripAndUnknownValuesReadAsNumbers) {
    // Takes each number from 0 to kSkinCount - 1 as a skin, so the values need to run without
    // gaps.
    for (int i = 0; i < kSkinCount; ++i) {
        TypeSkin skin = static_cast<TypeSkin>(i);
        EXPECT_EQ(EnumFromName<TypeSkin>(ToString(skin)), skin);
    }
    EXPECT_EQ(ToString(TypeSkin::TVman), "TVman");
    EXPECT_EQ("play_char_" + ToString(static_cast<TypeSkin>(-1)), "play_char_-1");
    EXPECT_EQ(ToString(TypeSound::SFX_LeadberBoard), "SFX_LeadberBoard");
    EXPECT_EQ(ToString(TypeEffect::FX_Explosian_Dust), "FX_Explosian_Dust");
    EXPECT_FALSE(EnumFromName<TypeBone>("Femur").has_value());
    EXPECT_FALSE(EnumFromName<TypeBone>("skull").has_value()) << "names are case-sensitive";
}

}  // namespace
