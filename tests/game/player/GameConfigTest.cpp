/*
 * Checks the table of coins per bone, from JSON text to lookup. The shipped file is loaded and
 * handed to a GameConfig component, malformed texts must be refused with a message naming the
 * field, and a lookup without an entry must still return a usable number.
 */
#include "fixtures/TestScene.h"

#include "app/ContentPaths.h"
#include "engine/core/Logger.h"
#include "game/player/GameConfig.h"

#include <gtest/gtest.h>

namespace {

TEST(GameConfigTest, ShippedMoneyTablePaysEveryBone) {
    std::string error;
    auto table =
        GameConfig::LoadMoneyTable(ContentPaths::File(ContentPaths::Find(), "game_config.json"), error);
    ASSERT_TRUE(table) << error;
    TestScene scene;
    auto* config = scene.Create("GameConfig")->AddComponent<GameConfig>();
    config->_typeBoneIntDictionary = *table;
    // The lookup goes through the static accessor to show that creating the component is enough to
    // register it.
    EXPECT_EQ(GameConfig::I()->GetMoneyByBone(TypeBone::Skull), 25);
    EXPECT_EQ(GameConfig::I()->GetMoneyByBone(TypeBone::Leg_Right_2), 10);
    for (int i = 0; i < kBoneCount; ++i) {
        int coins = config->GetMoneyByBone(static_cast<TypeBone>(i));
        EXPECT_TRUE(coins == 10 || coins == 15 || coins == 20 || coins == 25) << i;
    }
}

TEST(GameConfigTest, BadTablesAreRejectedNamingTheField) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text breaks a single rule, from the outermost level inwards. The last one has a valid
    // Skull, so what it shows is that a partial table is refused too.
    for (const Case& c :
         {Case{"[1]", "t.json: not a JSON object"},
          Case{R"({"moneyByBone": 3})", "\"moneyByBone\" must be an object"},
          Case{R"({"moneyByBone": {"Femur": 3}})", "moneyByBone.Femur: not a bone name"},
          Case{R"({"moneyByBone": {"Skull": -3}})", "moneyByBone.Skull: must be a non-negative"},
          Case{R"({"moneyByBone": {"Skull": 2.5}})", "moneyByBone.Skull: must be a non-negative"},
          Case{R"({"moneyByBone": {"Skull": 3}})", "moneyByBone.Ribs: missing"}}) {
        std::string error;
        EXPECT_FALSE(GameConfig::ParseMoneyTable(c.text, "t.json", error)) << c.text;
        // Only a part of the message is compared, so its remaining wording may change without
        // breaking the test.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(GameConfigTest, BoneMissingFromTheTablePaysNothingAndIsLogged) {
    TestScene scene;
    auto* config = scene.Create("GameConfig")->AddComponent<GameConfig>();
    eng::Logger::ClearCapture();
    // The dictionary was left empty on purpose. The log was cleared just before, so the error
    // found next comes from this lookup.
    EXPECT_EQ(config->GetMoneyByBone(TypeBone::Ribs), 0);
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Error, "Ribs"));
}

}  // namespace
