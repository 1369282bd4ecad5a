/*
 * Plays rounds through a booted game in simulated time and checks the state, the open panels and
 * the saved record after each step. A typical test boots the game, runs it past the wait on the
 * home screen, starts a round, ends it with a cheat and reads the results back. Tests of saving
 * start several games one after another on the same folder, so each game is destroyed before the
 * next one starts. The last test needs no game: it computes the distance readout directly from
 * heights and a level number.
 */
#include "fixtures/BootedGame.h"

#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "game/flow/DistanceMeter.h"
#include "game/flow/GameCheat.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/player/PlayerBone.h"
#include "game/progression/DataManager.h"
#include "game/services/HapticManager.h"
#include "game/ui/UIManager.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Panels = std::vector<std::string>;

Panels ActivePanels() { return UIManager::I()->ActivePanelNames(); }
TypeStateGame State() { return GameMaster::I()->TypeStateGame(); }

// Reads the file back from disk, so a check on it proves that the value was saved and not merely
// changed in memory.
nlohmann::json SavedRecord(const BootedGame& game) { return ReadJsonFile(game.data.File("save.chop")); }

// A game booted up to its home screen, ready to play.
struct ReadyGame : BootedGame {
    // A start is ignored 1 s after boot and accepted at 6.5 s, so 7 s leaves the round ready; with
    // too short a wait Play() would do nothing. Passing the folder of an earlier game continues
    // from its save.
    explicit ReadyGame(const std::string& dataDir = "") : BootedGame(dataDir) { runtime().RunFor(7.0); }
    void Play() {
        GameMaster::I()->StartGame();
        runtime().RunFor(0.6);
    }
    // Ends the round through the cheat component and then lets 0.6 s pass, so that callers see the
    // state, panels and save that follow. The component must be active in the world.
    void Cheat(bool win) {
        GameCheat* cheat = runtime().GetWorld().FindFirstActive<GameCheat>();
        if (win)
            cheat->OnCheatWin();
        else
            cheat->OnCheatLose();
        runtime().RunFor(0.6);
    }
};

TEST(RoundFlowTest, StartBeforeTheRoundIsReadyDoesNothing) {
    BootedGame game;
    game.runtime().RunFor(1.0);
    ASSERT_EQ(State(), TypeStateGame::Lobby);
    EXPECT_EQ(ActivePanels(), Panels{"PanelHome"});
    GameMaster::I()->StartGame();
    EXPECT_EQ(State(), TypeStateGame::Lobby);
    // With the first second this makes 6.5 s since boot, by when the call that was ignored above
    // starts the round.
    game.runtime().RunFor(5.5);
    GameMaster::I()->StartGame();
    game.runtime().RunFor(0.6);
    EXPECT_EQ(State(), TypeStateGame::Playing);
    EXPECT_EQ(ActivePanels(), Panels{"PanelInGame"});
}

TEST(RoundFlowTest, AWinAdvancesAndSavesTheLevelOnce) {
    ReadyGame game;
    game.Play();
    game.Cheat(true);
    EXPECT_EQ(State(), TypeStateGame::GameWin);
    EXPECT_EQ(ActivePanels(), (Panels{"PanelInGame", "PanelGameWin"}));
    EXPECT_EQ(SavedRecord(game)["Level"], 1);
    game.Cheat(true);
    EXPECT_EQ(SavedRecord(game)["Level"], 1) << "a second win in the same round is ignored";
}

// The game closed on the result screen before TAKE (a reload, a killed app): the next start pays
// the round's coins once, and a round taken as usual is never paid again.
TEST(RoundFlowTest, ARoundsCoinsSurviveAClosedResultScreenAndArePaidOnce) {
    TempDir folder;
    {
        // The inner scope destroys this game with Take unpressed, which stands for the closed app.
        // The folder outlives it, so the save is there for the next start.
        ReadyGame game(folder.path);
        game.Play();
        GamePlayController::I()->SetMoneyCollect(35);
        game.Cheat(true);
        ASSERT_EQ(State(), TypeStateGame::GameWin);
        nlohmann::json saved = ReadJsonFile(folder.File("save.chop"));
        EXPECT_EQ(saved["Level"], 1);
        EXPECT_EQ(saved["Gem"], 0);
        EXPECT_EQ(saved["RoundCoins"], 35) << "kept with the level's advance";
    }
    {
        ReadyGame game(folder.path);
        nlohmann::json saved = ReadJsonFile(folder.File("save.chop"));
        EXPECT_EQ(saved["Gem"], 35);
        EXPECT_FALSE(saved.contains("RoundCoins"));
        game.Play();
        // A different amount from the first round tells the payments apart: 35 + 20 gives 55,
        // while paying the first round twice would give 90.
        GamePlayController::I()->SetMoneyCollect(20);
        game.Cheat(true);
        ASSERT_TRUE(game.PressWhenThere("Take", 10.0));
        saved = ReadJsonFile(folder.File("save.chop"));
        EXPECT_EQ(saved["Gem"], 55);
        EXPECT_FALSE(saved.contains("RoundCoins")) << "taken coins leave nothing to pay again";
    }
    // A third start would show 75 if the 20 coins just taken were paid again.
    ReadyGame game(folder.path);
    EXPECT_EQ(GameMaster::I()->MONEY(), 55);
    EXPECT_EQ(GameMaster::I()->LEVEL(), 2);
}

TEST(RoundFlowTest, BreaksAndTheLandingVibrateOnlyWhileTheSettingIsOn) {
    ReadyGame game;
    std::vector<int> buzzes;
    // The hook records each duration and is set before the round starts, so the empty list checked
    // below also covers the start of the round.
    game.runtime().GetApp().vibrate = [&buzzes](int ms) { buzzes.push_back(ms); };
    game.Play();
    PlayerBone* bone = game.runtime().GetWorld().FindFirstActive<PlayerBone>();
    ASSERT_NE(bone, nullptr);
    DataManager::I()->SaveData().IsHapic = false;
    GamePlayController::I()->BreakBone(*bone, {}, {}, {});
    EXPECT_TRUE(buzzes.empty()) << "vibration turned off in the settings";
    DataManager::I()->SaveData().IsHapic = true;
    GamePlayController::I()->BreakBone(*bone, {}, {}, {});
    // Ending the round adds the landing's buzz after the break's. Comparing the whole list also
    // fails on an extra or reordered buzz.
    GamePlayController::I()->EndGame();
    EXPECT_EQ(buzzes, (std::vector<int>{HapticManager::kBreakMs, HapticManager::kLandingMs}));
}

TEST(RoundFlowTest, ALossEndsTheRoundWithoutAdvancing) {
    ReadyGame game;
    game.Play();
    game.Cheat(false);
    EXPECT_EQ(State(), TypeStateGame::GameOver);
    // A win after the loss must change neither the state nor the saved level: the first result of
    // a round stands.
    game.Cheat(true);
    EXPECT_EQ(State(), TypeStateGame::GameOver);
    EXPECT_EQ(SavedRecord(game)["Level"], 0);
    EXPECT_EQ(ActivePanels(), Panels{"PanelInGame"}) << "no screen is shown for a loss";
}

TEST(RoundFlowTest, ReloadStartsAFreshRoundAtNormalSpeed) {
    ReadyGame game;
    game.Play();
    eng::Time::setTimeScale(0.7f);  // a break's slow motion
    // The reload is requested here but carried out later: the ready count is still 1 on return and
    // reaches 2 once time has run. The time scale is global, so without a reset the 0.7 would
    // carry into the new round.
    GameMaster::I()->ReloadGame(0);
    EXPECT_EQ(game.gameReady, 1) << "never inside the caller";
    game.runtime().RunFor(1.5);
    EXPECT_EQ(game.gameReady, 2);
    EXPECT_EQ(State(), TypeStateGame::Lobby);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_EQ(ActivePanels(), Panels{"PanelHome"});
}

TEST(RoundFlowTest, BonusLevelsShowTheirOwnScreens) {
    TempDir data;
    {
        ReadyGame first(data.path);
        // Level numbers count from 0, so 4 is the fifth level, the first group's bonus. It is
        // saved because the game under test reads it at its own start.
        DataManager::I()->SaveData().Level = 4;
        DataManager::I()->Save();
        eng::Prefs::SetInt("IS_RATE", 1);  // keep the rate-us prompt out of this one
    }
    ReadyGame game(data.path);
    EXPECT_TRUE(GamePlayController::I()->IsLevelBonus());
    EXPECT_EQ(game.LoadedScenes().back(), "bonus_01");
    game.Play();
    game.Cheat(true);
    EXPECT_EQ(ActivePanels(), (Panels{"PanelInGame", "PanelGameWinBonus"}));
}

TEST(RoundFlowTest, RateUsOpensOnEveryFourthLevelUntilRated) {
    struct Case {
        int level;
        int isRate;
        bool prompt;
    };
    // Level 0 is a multiple of four yet opens no prompt, while 4 and 8 do. Level 8 with IS_RATE at
    // 1 shows that having rated ends it.
    for (const Case& c : {Case{0, 0, false}, Case{3, 0, false}, Case{4, 0, true}, Case{5, 0, false},
                          Case{8, 0, true}, Case{8, 1, false}}) {
        TempDir data;
        {
            ReadyGame first(data.path);
            DataManager::I()->SaveData().Level = c.level;
            DataManager::I()->Save();
            eng::Prefs::SetInt("IS_RATE", c.isRate);
            eng::Prefs::Save();
        }
        // The prompt belongs to start-up, so a second game is booted on the prepared folder and
        // its panels are read after 1 s, before a round begins.
        BootedGame game(data.path);
        game.runtime().RunFor(1.0);
        Panels panels = ActivePanels();
        bool prompted = std::find(panels.begin(), panels.end(), "PanelRateUs") != panels.end();
        EXPECT_EQ(prompted, c.prompt) << "level " << c.level << " IS_RATE " << c.isRate;
    }
}

TEST(RoundFlowTest, CoinsSaveAndAnnounceEveryChange) {
    ReadyGame game;
    int announced = 0;
    // The counter's address is the key that Remove takes below; the handler must go before the
    // local counter does.
    EventManager::OnChangeCoin.Add(&announced, [&] { ++announced; });
    // Five billion does not fit in 32 bits, whose unsigned limit is 4294967295, so a narrowing in
    // the setter, the save or the getter would show.
    GameMaster::I()->SetMONEY(5000000000LL);
    EventManager::OnChangeCoin.Remove(&announced);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(SavedRecord(game)["Gem"], 5000000000LL);
    EXPECT_EQ(GameMaster::I()->MONEY(), 5000000000LL);
}

TEST(RoundFlowTest, BreaksAreCountedPaidAndRated) {
    ReadyGame game;
    game.Play();
    GamePlayController* round = GamePlayController::I();
    glm::vec3 zero(0.0f);
    EXPECT_EQ(round->BreakBone(TypeBone::Skull, zero, zero, zero), "EXCELLENT! +25");
    EXPECT_EQ(round->BreakBone(TypeBone::Hand_Left_2, zero, zero, zero), "GOOD! +10");
    // The same bone broken twice pays and counts twice, so the totals below are 25 + 10 + 10 + 20
    // + 15 = 80 coins from 5 breaks.
    EXPECT_EQ(round->BreakBone(TypeBone::Hand_Left_2, zero, zero, zero), "GOOD! +10");
    EXPECT_EQ(round->BreakBone(TypeBone::Ribs, zero, zero, zero), "GREAT! +20");
    EXPECT_EQ(round->BreakBone(TypeBone::Leg_Left_1, zero, zero, zero), "COOL! +15");
    EXPECT_EQ(round->MoneyCollect(), 80);
    EXPECT_EQ(round->GetGameScore(), 5);
    // 12 matches no rating, so the word is empty and just the amount remains.
    EXPECT_EQ(GamePlayController::RatingWord(12) + " +12", " +12");
}

TEST(DistanceMeterTest, MetresCountDownAndTurnRedForTheLast50) {
    struct Case {
        float root;
        int level;
        int meters;
        bool red;
    };
    const float spawn = 40.0f;
    // At height 20, half the spawn's 40, level 0 reads 150 and level 2 reads 160, as the distance
    // grows with the level. A root at 55, above the spawn, is held at 300, or 330 at level 3, and
    // one at -3 is held at 0.
    for (const Case& c :
         {Case{20, 0, 150, false}, Case{10, 0, 75, false}, Case{5, 0, 32, true}, Case{0, 0, 0, true},
          Case{-3, 0, 0, true}, Case{20, 2, 160, false}, Case{55, 0, 300, false}, Case{55, 3, 330, false}}) {
        DistanceMeter meter = DistanceMeter::Compute(c.root, spawn, c.level);
        EXPECT_EQ(meter.meters, c.meters) << c.root << " at level " << c.level;
        EXPECT_EQ(meter.red, c.red) << c.root;
        EXPECT_EQ(meter.Text(), std::to_string(c.meters) + "m");
    }
    // Progress runs opposite to the metres, from 0 at the top to 1 at the bottom, and heights
    // outside that range are clamped.
    EXPECT_FLOAT_EQ(DistanceMeter::Compute(55, spawn, 0).progress, 0.0f);
    EXPECT_FLOAT_EQ(DistanceMeter::Compute(-3, spawn, 0).progress, 1.0f);
}

}  // namespace
