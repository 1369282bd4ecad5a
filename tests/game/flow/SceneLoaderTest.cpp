/*
 * Follows the scene loader from outside, through the scenes it loads, the loading screen and fade
 * events it raises and the count of rounds announced. The first load waits about six seconds
 * behind the loading screen; a reload fades to black, swaps the scenes and is ready in under a
 * second. Tests of a reload first run past the opening load, because a request made while a reload
 * is under way is dropped with a warning.
 */
#include "fixtures/BootedGame.h"

#include "app/GameApp.h"
#include "app/GameAssets.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "game/flow/EventManager.h"
#include "game/flow/FadeChannelSO.h"
#include "game/flow/GameSceneSO.h"
#include "game/flow/SceneLoader.h"
#include "game/progression/DataManager.h"
#include "game/support/BoolEventChannelSO.h"
#include "game/support/VoidEventChannelSO.h"

#include <gtest/gtest.h>

namespace {

TEST(SceneLoaderTest, FirstLoadShowsTheLoadingScreenForSixSecondsThenAnnouncesTheRound) {
    BootedGame game;
    game.runtime().RunFor(1.0);
    EXPECT_EQ(game.LoadedScenes(), (std::vector<std::string>{"PersistentManagers", "Gameplay", "level_01"}));
    EXPECT_TRUE(game.LoadingScreenUp());
    // The level is loaded last, yet Gameplay stays the active scene.
    EXPECT_EQ(eng::SceneManager::GetActiveScene()->Name(), "Gameplay");
    // The two runs bracket the wait: at 5.9 seconds no round is announced, at 6.2 it is.
    game.runtime().RunFor(4.9);
    EXPECT_EQ(game.gameReady, 0);
    game.runtime().RunFor(0.3);
    EXPECT_EQ(game.gameReady, 1);
    EXPECT_FALSE(game.LoadingScreenUp());
    EXPECT_EQ(game.Loader()->AppOpenRequests(), 1);
    EXPECT_EQ(game.fades, "out ");
}

TEST(SceneLoaderTest, TheRoundFadesInFromBlackAfterTheLoadingScreenAndFallsToBlackForAReload) {
    BootedGame game;
    game.runtime().RunFor(3.0);
    EXPECT_TRUE(game.LoadingScreenUp());
    EXPECT_FLOAT_EQ(game.CoverAlpha(), 0.0f) << "the loading screen shows, not a black cover over it";
    EXPECT_GT(game.LoadingBarFill(), 0.3f);
    EXPECT_LT(game.LoadingBarFill(), 1.0f);
    // This stops at 6.2 seconds, just after the loading screen goes, while the cover is still
    // partly opaque. A longer run would miss the fade.
    game.runtime().RunFor(3.2);
    EXPECT_FLOAT_EQ(game.LoadingBarFill(), 1.0f) << "the bar is full when the loading screen goes";
    EXPECT_FALSE(game.LoadingScreenUp());
    EXPECT_GT(game.CoverAlpha(), 0.2f) << "the round fades in from black";
    game.runtime().RunFor(0.6);
    EXPECT_FLOAT_EQ(game.CoverAlpha(), 0.0f);
    game.Raise(&GameAssets::reloadGame);
    game.runtime().RunFor(0.5);
    EXPECT_FLOAT_EQ(game.CoverAlpha(), 1.0f) << "the old round goes behind black";
    game.runtime().RunFor(1.0);
    EXPECT_FLOAT_EQ(game.CoverAlpha(), 0.0f);
}

TEST(SceneLoaderTest, ReloadFadesToBlackAndLoadsTheSavedLevelWithoutTheLongWait) {
    BootedGame game;
    game.runtime().RunFor(6.5);
    ASSERT_EQ(game.gameReady, 1);
    // Changed in memory with no Save call, so the reload has to use the live record. Levels count
    // from zero: 1 means level_02.
    DataManager::I()->SaveData().Level = 1;
    game.Raise(&GameAssets::reloadGame);
    game.runtime().RunFor(0.45);
    EXPECT_EQ(game.LoadedScenes().back(), "level_01") << "the old round stays under the fade for 0.5 s";
    game.runtime().RunFor(0.3);
    EXPECT_EQ(game.gameReady, 2);
    EXPECT_EQ(game.LoadedScenes(), (std::vector<std::string>{"PersistentManagers", "Gameplay", "level_02"}));
    // The second "off" comes from the reload, which switches the screen off without having
    // switched it on.
    EXPECT_EQ(game.loadingScreen, "on off off ") << "a normal reload shows no loading screen";
    EXPECT_EQ(game.Loader()->AppOpenRequests(), 1);
    // "in" covers the view with black and "out" clears it, so the reload adds one of each after
    // the opening "out".
    EXPECT_EQ(game.fades, "out in out ");
}

TEST(SceneLoaderTest, ASecondReloadWhileOneRunsIsRefused) {
    BootedGame game;
    game.runtime().RunFor(6.5);
    eng::Logger::ClearCapture();
    game.Raise(&GameAssets::reloadGame);
    // 0.2 seconds falls inside the half-second fade, so both requests below meet a busy loader.
    game.runtime().RunFor(0.2);
    game.Raise(&GameAssets::reloadGame);
    game.Raise(&GameAssets::reloadToPVPMode);
    game.runtime().RunFor(2.0);
    EXPECT_EQ(game.gameReady, 2) << "one reload, one new round";
    EXPECT_EQ(game.LoadedScenes(), (std::vector<std::string>{"PersistentManagers", "Gameplay", "level_01"}));
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Warning, "request ignored"));

    game.Raise(&GameAssets::reloadGame);  // once the round is up again, reloads work
    game.runtime().RunFor(1.0);
    EXPECT_EQ(game.gameReady, 3);
}

TEST(SceneLoaderTest, AReloadWhoseSceneCannotLoadLeavesTheLoaderFreeForTheNext) {
    BootedGame game;
    game.runtime().RunFor(6.5);
    ASSERT_EQ(game.gameReady, 1);
    GameSceneSO* gameplay = GameAssets::Get(game.runtime().Assets()).gameplayScene;
    // A copy, because the field is overwritten on the next line and has to be put back for the
    // second reload.
    const std::string real = gameplay->sceneReference;
    gameplay->sceneReference = "NoSuchScene";
    eng::Logger::ClearCapture();
    game.Raise(&GameAssets::reloadGame);
    game.runtime().RunFor(1.0);
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Error, "\"NoSuchScene\" could not be loaded"));
    EXPECT_FALSE(game.Loader()->IsBusy());

    gameplay->sceneReference = real;
    game.Raise(&GameAssets::reloadGame);
    game.runtime().RunFor(1.5);
    // The count goes from 1 to 2, so the failed reload announced no round.
    EXPECT_EQ(game.gameReady, 2) << "the next reload is not refused";
    EXPECT_FALSE(eng::Logger::Contains(eng::LogType::Warning, "request ignored"));
}

TEST(SceneLoaderTest, VersusReloadLoadsTheSavedVersusLevelBehindTheLoadingScreen) {
    BootedGame game;
    game.runtime().RunFor(6.5);
    game.Raise(&GameAssets::reloadToPVPMode);
    game.runtime().RunFor(0.8);
    EXPECT_EQ(game.LoadedScenes().back(), "versus_01");
    // Ready within 0.8 seconds: the loading screen is shown, but without the six-second wait of
    // the first load.
    EXPECT_EQ(game.gameReady, 2);
    EXPECT_EQ(game.loadingScreen, "on off on off ") << "the versus round loads behind the loading screen";
    EXPECT_FALSE(game.LoadingScreenUp());
}

}  // namespace
