// The UI's art made on worker threads is the art made on one: the same atlas bytes, the same sprite
// places, the same glyph field.
#include "app/GameUiArt.h"

#include "app/ContentPaths.h"
#include "app/GameSprites.h"
#include "app/Icons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(GameUiArtTest, PaintedOnWorkersItIsTheSameAsPaintedOnOneThread) {
    const std::vector<std::string> icons{"Skin_0", "", "Skin_2", "Skin_3"};
    std::string error;
    GameUiArt serial(ContentPaths::Find(), icons, 0);
    GameUiArt threaded(ContentPaths::Find(), icons, 4);
    ASSERT_TRUE(serial.Finish(error)) << error;
    ASSERT_TRUE(threaded.Finish(error)) << error;
    const eng::SpriteAtlas& a = serial.Sprites();
    const eng::SpriteAtlas& b = threaded.Sprites();
    ASSERT_EQ(a.Count(), b.Count());
    ASSERT_EQ(a.Height(), b.Height());
    EXPECT_TRUE(a.Pixels() == b.Pixels());
    for (const char* name : {"button", "panel", "wheel", "wheel6", "bone_silhouette", "Skin_3", "pelvis"}) {
        ASSERT_TRUE(b.Has(name)) << name;
        EXPECT_EQ(a.Find(name).uvMin, b.Find(name).uvMin) << name;
        EXPECT_EQ(a.Find(name).uvMax, b.Find(name).uvMax) << name;
    }
    EXPECT_TRUE(serial.Font().Pixels() == threaded.Font().Pixels());
    for (uint32_t c : {uint32_t('A'), uint32_t('g'), Icons::All().front()}) {
        ASSERT_NE(threaded.Font().Find(c), nullptr);
        EXPECT_EQ(serial.Font().Find(c)->uvMin, threaded.Font().Find(c)->uvMin);
    }
}

TEST(GameUiArtTest, TheSpriteNamesKnownWithoutPaintingAreThePaintedOnes) {
    const std::vector<std::string> icons{"Skin_0", "Skin_1"};
    std::string error;
    GameUiArt art(ContentPaths::Find(), icons, 0);
    ASSERT_TRUE(art.Finish(error)) << error;
    for (const std::string& name : GameSprites::Names()) EXPECT_TRUE(art.Sprites().Has(name)) << name;
    // Nothing painted is missing from the list either: only the skins' portraits come on top.
    EXPECT_EQ(art.Sprites().Count(), GameSprites::Names().size() + icons.size());
}

TEST(GameUiArtTest, AFontThatCannotBeReadIsAOneLineError) {
    std::string error;
    GameUiArt art("/nonexistent-content", {}, 2);
    EXPECT_FALSE(art.Finish(error));
    EXPECT_NE(error.find("cannot read the font"), std::string::npos) << error;
    // The sprites are painted all the same.
    EXPECT_TRUE(art.Sprites().Has("button"));
}

}  // namespace
