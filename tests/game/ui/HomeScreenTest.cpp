/*
 * Drives a booted game through the buttons of its home screen and checks the panels, scenes and
 * captions that follow. The tests that press buttons first run the game for 7 s, past the loading
 * bar, and then give each panel change 0.6 s before they compare the list of active panels. In
 * that list the home screen stays first while another panel lies over it. The level strip test
 * boots twice on one directory, so that the second game starts from a level the first one saved.
 */
#include "fixtures/BootedGame.h"

#include "engine/core/Logger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "game/flow/GameMaster.h"
#include "game/progression/DataManager.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

namespace {

// The assertion needs a function returning void, and a failure ends only this helper. The calling
// test continues with its next step.
void PressOrFail(BootedGame& game, const std::string& name) { ASSERT_TRUE(game.Press(name)) << name; }

using Panels = std::vector<std::string>;

TEST(HomeScreenTest, PlayStartsTheRoundOnceItIsReady) {
    BootedGame game;
    game.runtime().RunFor(7.0);
    EXPECT_EQ(game.Find("LevelBoard")->GetComponent<eng::Text>()->text, "LEVEL 1");
    PressOrFail(game, "Play");
    EXPECT_EQ(GameMaster::I()->TypeStateGame(), TypeStateGame::Playing);
    game.runtime().RunFor(0.6);
    EXPECT_EQ(UIManager::I()->ActivePanelNames(), Panels{"PanelInGame"});
}

TEST(HomeScreenTest, SettingsOpenAndCloseFromTheirButtons) {
    BootedGame game;
    game.runtime().RunFor(7.0);
    PressOrFail(game, "Settings");
    game.runtime().RunFor(0.6);
    // The extra parentheses keep the comma inside the braces from being read as a separator of
    // macro arguments.
    EXPECT_EQ(UIManager::I()->ActivePanelNames(), (Panels{"PanelHome", "PanelSetting"}));
    PressOrFail(game, "Close");
    game.runtime().RunFor(0.6);
    EXPECT_EQ(UIManager::I()->ActivePanelNames(), Panels{"PanelHome"});
}

TEST(HomeScreenTest, TheMetaGameScreensOpenFromTheHomeScreenAndCloseBackToIt) {
    struct Screen {
        const char* button;
        const char* panel;
        const char* close;
    };
    const Screen screens[] = {{"Shop", "PanelShop", "ShopClose"},
                              {"LuckySpin", "PanelSpin", "SpinClose"},
                              {"DailyReward", "PanelDailyReward", "DailyClose"}};
    BootedGame game;
    game.runtime().RunFor(7.0);
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.button);
        // Clearing on every pass leaves only the last screen's messages after the loop.
        // DailyReward must therefore stay last in the table, or the log check below would not find
        // its message.
        eng::Logger::ClearCapture();
        PressOrFail(game, screen.button);
        game.runtime().RunFor(0.6);
        EXPECT_EQ(UIManager::I()->ActivePanelNames(), (Panels{"PanelHome", screen.panel}));
        PressOrFail(game, screen.close);
        game.runtime().RunFor(0.6);
        EXPECT_EQ(UIManager::I()->ActivePanelNames(), Panels{"PanelHome"});
    }
    bool logged = false;
    for (const eng::LogEntry& entry : eng::Logger::Captured()) logged = logged || entry.message == "DailyReward_Onclick";
    EXPECT_TRUE(logged);
}

TEST(HomeScreenTest, VersusButtonReloadsIntoTheVersusLevel) {
    BootedGame game;
    game.runtime().RunFor(7.0);
    PressOrFail(game, "Versus");
    game.runtime().RunFor(1.5);
    EXPECT_EQ(game.LoadedScenes().back(), "versus_01");
    EXPECT_EQ(game.gameReady, 2);
}

TEST(HomeScreenTest, LevelStripMarksPassedCurrentAndBonusSlots) {
    TempDir data;
    {
        BootedGame first(data.path);
        first.runtime().RunFor(0.5);
        // Saved levels count from zero, so 23 is shown as LEVEL 24. With five levels to a group,
        // 23 = 4 * 5 + 3, which is slot 3 of the fifth group.
        DataManager::I()->SaveData().Level = 23;  // the last normal level of the fifth and last group
        DataManager::I()->Save();
    }
    BootedGame game(data.path);
    game.runtime().RunFor(1.0);
    EXPECT_EQ(game.Find("LevelBoard")->GetComponent<eng::Text>()->text, "LEVEL 24");
    // Slots 0 to 2 are passed and slot 3 is the current one, whose own image is switched off. Slot
    // 4 lies ahead and carries none of the three marks.
    for (int j = 0; j < 5; ++j) {
        eng::SceneObject* slot = game.Find("Slot" + std::to_string(j));
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->GetTransform().Find("Pass")->Owner().ActiveSelf(), j < 3) << j;
        EXPECT_EQ(slot->GetTransform().Find("Current")->Owner().ActiveSelf(), j == 3) << j;
        EXPECT_EQ(slot->GetTransform().Find("CoinBonus")->Owner().ActiveSelf(), j == 3) << j;
        EXPECT_EQ(slot->GetComponent<eng::Image>()->Enabled(), j != 3) << j;
    }
    EXPECT_EQ(game.Find("CurrentGroup")->GetComponent<eng::Image>()->sprite, "LevelGroup_Peaks");
    EXPECT_EQ(game.Find("NextGroup")->GetComponent<eng::Image>()->sprite, "LevelGroup_City")
        << "level 28's group wraps to the first";
    // Slot 3 is three of the four steps from the first slot to the last, and 3 / 4 = 0.75.
    EXPECT_FLOAT_EQ(game.Find("Line")->GetComponent<eng::Image>()->FillAmount(), 0.75f);
}

}  // namespace
