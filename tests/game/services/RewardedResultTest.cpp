// The bridge calls the round's screens wait for, through the real bridge on a scripted ad SDK: the
// rewarded multiplier on both result screens, the interstitial before a versus reload, the
// app-open request after the first load, and the rate-us coin reward.
#include "ServicesRig.h"
#include "fixtures/BootedGame.h"

#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "game/flow/GameCheat.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/levels/ArrowWheelBonus.h"
#include "game/levels/PlayerBonusLevel.h"
#include "game/progression/DataManager.h"
#include "game/services/MediationAdManager.h"
#include "game/support/AutoRotate.h"
#include "game/ui/PanelGameWin.h"
#include "game/ui/PanelGameWinBonus.h"
#include "game/ui/PanelRateUs.h"
#include "game/ui/RateUs.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

namespace {

using eng::AdFormat;

// The real game without house ads, its ad SDK scripted by the test.
struct ScriptedGame {
    // ScriptedAds is created inside the callback that BootedGame receives, and ownership moves to
    // the runtime's services. The raw pointer is taken before that move, so the test can still
    // answer as the SDK without owning it.
    explicit ScriptedGame(const std::string& dir = "")
        : game(dir, "none", [this](eng::Runtime& runtime) {
              auto scripted = std::make_unique<ScriptedAds>();
              ads = scripted.get();
              runtime.GetServices().SetAds(std::move(scripted));
          }) {
        // Waits up to 2 s for the game to hand over its init callback, then calls it by hand,
        // because the scripted SDK finishes its start-up only when the test says so. After a
        // timeout the callback is still null and the call is skipped.
        game.runtime().RunUntil([this] { return ads->onInit != nullptr; }, 2.0);
        if (ads->onInit) ads->onInit();
        settings = ContentServiceSettings();
    }
    // A missing button records a fatal failure and returns from this helper alone; the calling
    // test goes on. The three frames let the game react to the click before the caller checks
    // anything.
    void Press(const char* name) {
        eng::Button* button = eng::UiQuery::FindButton(name);
        ASSERT_NE(button, nullptr) << name;
        eng::UiQuery::Click(*button);
        game.runtime().RunFrames(3);
    }
    // The analytics file is read again at every call, so the names include the events written up
    // to that moment and nothing is cached between checks.
    std::vector<std::string> Events() {
        std::vector<std::string> names;
        std::string file = eng::JoinPath(eng::Application::PersistentDataPath(), "analytics.jsonl");
        for (const auto& line : JsonLines(file)) names.push_back(line["name"]);
        return names;
    }
    int Count(const std::string& event) {
        int n = 0;
        for (const std::string& name : Events()) n += name == event ? 1 : 0;
        return n;
    }
    // Declared before game because members are initialised in this order: the null is set first,
    // and the callback given to the game's constructor can then assign the real pointer without it
    // being overwritten.
    ScriptedAds* ads = nullptr;
    BootedGame game;
    ServiceSettings settings;
};

TEST(RewardedResultTest, TheMarkerZoneAtThePressSetsTheMultiplierOfTheNormalScreen) {
    // Each marker position gets a fresh game. With 35 coins, position 0 pays 35 * 4 = 140,
    // position 150 pays 105 and position -350 pays 70.
    for (auto [zone, multiplier] : {std::pair{0.0f, 4}, std::pair{150.0f, 3}, std::pair{-350.0f, 2}}) {
        SCOPED_TRACE(multiplier);
        ScriptedGame s;
        ASSERT_TRUE(s.game.runtime().RunUntil([&] { return s.game.gameReady == 1; }, 10.0));
        s.game.runtime().RunFor(0.6);
        s.Press("Play");
        EXPECT_EQ(s.Count("game_play_level1"), 1);
        EXPECT_EQ(s.Count("play_char_Man"), 1);
        // A fixed 35 coins replaces whatever the round collected, so the expected payment depends
        // on the multiplier alone.
        GamePlayController::I()->SetMoneyCollect(35);
        s.game.runtime().GetWorld().FindFirstActive<GameCheat>()->OnCheatWin();
        s.game.runtime().RunFrames(2);
        PanelGameWin* win = UIManager::I()->GetPanel<PanelGameWin>();
        // Reports a rewarded video as ready. Without this the press on Multiply would show
        // nothing, as the next test checks.
        s.ads->Loaded(AdFormat::Rewarded, s.settings.adRewardUnitId);
        const int64_t before = GameMaster::I()->MONEY();
        UICollectXRandom* marker = win->_uICollectXRandom.Get();
        // The marker is halted while it is placed and then set going again, so that the press
        // meets a moving marker. Only one frame passes before the click, too little to carry it
        // out of the zone.
        marker->Stop();
        marker->_objectMove->SetAnchoredPosition({zone, 0.0f});
        marker->Resume();
        s.game.runtime().RunFrames(1);
        s.Press("Multiply");
        ASSERT_EQ(s.ads->shows, std::vector<AdFormat>{AdFormat::Rewarded});
        EXPECT_EQ(GameMaster::I()->MONEY(), before) << "nothing while the video plays";
        EXPECT_EQ(win->_tmpWinBonus->text, "$" + std::to_string(35 * multiplier));
        // Long enough for a marker that was still sweeping to reach another zone and change the
        // caption.
        s.game.runtime().RunFor(1.5);
        EXPECT_EQ(win->_tmpWinBonus->text, "$" + std::to_string(35 * multiplier)) << "held under the video";
        // Reward says the video was earned and Hidden says it was closed. The balance is compared
        // after both, and the leaderboard has to be open by then.
        s.ads->Reward(s.settings.adRewardUnitId);
        s.ads->Hidden(AdFormat::Rewarded, s.settings.adRewardUnitId);
        EXPECT_EQ(GameMaster::I()->MONEY(), before + 35 * multiplier);
        EXPECT_EQ(s.Count("watch_get_bonus_coin"), 1);
        EXPECT_TRUE(s.game.Shown("PanelLeaderBoard"));
    }
}

TEST(RewardedResultTest, AVideoClosedEarlyPaysNothingAndTakeStillWorks) {
    ScriptedGame s;
    ASSERT_TRUE(s.game.runtime().RunUntil([&] { return s.game.gameReady == 1; }, 10.0));
    s.game.runtime().RunFor(0.6);
    s.Press("Play");
    GamePlayController::I()->SetMoneyCollect(20);
    s.game.runtime().GetWorld().FindFirstActive<GameCheat>()->OnCheatWin();
    s.game.runtime().RunFrames(2);
    const int64_t before = GameMaster::I()->MONEY();
    s.Press("Multiply");  // nothing loaded: no answer, a load starts
    EXPECT_TRUE(s.ads->shows.empty());
    s.ads->Loaded(AdFormat::Rewarded, s.settings.adRewardUnitId);
    s.Press("Multiply");
    // Hidden without a Reward before it stands for a video closed early, so the balance must not
    // move.
    s.ads->Hidden(AdFormat::Rewarded, s.settings.adRewardUnitId);
    EXPECT_EQ(GameMaster::I()->MONEY(), before);
    // Take is held back for the first two seconds of the result screen, so the test runs just past
    // that before pressing it.
    s.game.runtime().RunFor(2.1);
    s.Press("Take");
    EXPECT_EQ(GameMaster::I()->MONEY(), before + 20);
    EXPECT_EQ(s.Count("watch_get_bonus_coin"), 0);
}

TEST(RewardedResultTest, TheBonusScreenPaysTheWheelValueAtTheRewardAndStaysUsableWithoutAVideo) {
    // The directory is declared outside the inner block because two games use it in turn. The
    // first saves level 4, the bonus level, and is destroyed at the end of the block before the
    // second boots from the same files.
    TempDir data;
    {
        BootedGame first(data.path);
        first.runtime().RunFor(0.5);
        DataManager::I()->SaveData().Level = 4;
        DataManager::I()->Save();
        eng::Prefs::SetInt("IS_RATE", 1);
    }
    ScriptedGame s(data.path);
    ASSERT_TRUE(s.game.runtime().RunUntil([&] { return s.game.gameReady == 1; }, 10.0));
    s.game.runtime().RunFor(0.6);
    s.Press("Play");
    GamePlayController::I()->SetMoneyCollect(40);
    GamePlayController::I()->GetPlayerBonusLevel()->EndGame();
    s.game.runtime().RunFrames(2);
    PanelGameWinBonus* bonus = UIManager::I()->GetPanel<PanelGameWinBonus>();
    const int64_t before = GameMaster::I()->MONEY();
    s.Press("Multiply");  // no video: the buttons are not locked for good
    EXPECT_FALSE(bonus->IsLoadingNextLevel());
    s.ads->Loaded(AdFormat::Rewarded, s.settings.adRewardUnitId);
    s.Press("Multiply");
    EXPECT_TRUE(bonus->IsLoadingNextLevel());
    // The second press arrives while the first video is unanswered. The lock seen in
    // IsLoadingNextLevel must swallow it, leaving one show on record.
    s.Press("Multiply");
    EXPECT_EQ(s.ads->shows.size(), 1u) << "one press while a video plays";
    s.game.runtime().RunFor(0.3);
    // The wheel stops wherever the press catches it, so the multiplier is read from the arrow
    // instead of being fixed. A reading of 5, for example, has to pay 40 * 5 = 200.
    int value = bonus->_arrowWheelBonus->CurrentValue;
    s.ads->Reward(s.settings.adRewardUnitId);
    EXPECT_FALSE(bonus->_wheelRotate->Enabled());
    EXPECT_EQ(GameMaster::I()->MONEY(), before + 40 * value);
    EXPECT_EQ(s.Count("watch_get_bonus_coin"), 1);
}

TEST(RewardedResultTest, TheVersusButtonAsksForAnInterstitialOnceTheIntervalHasPassed) {
    ScriptedGame s;
    ASSERT_TRUE(s.game.runtime().RunUntil([&] { return s.game.gameReady == 1; }, 10.0));
    // The interstitial is ready from the start, so an empty list of shows below can only come from
    // the 45 s interval and not from a missing ad.
    s.ads->Loaded(AdFormat::Interstitial, s.settings.adInterUnitId);
    s.game.runtime().RunFor(30.0);
    ASSERT_LT(eng::Time::time(), 45.0);
    s.Press("Versus");
    EXPECT_TRUE(s.ads->shows.empty()) << "not in the first 45 s";
    // gameReady counts the loads that have finished: 1 after the boot and one more after every
    // reload, which is how the test knows that the versus level has arrived.
    ASSERT_TRUE(s.game.runtime().RunUntil([&] { return s.game.gameReady == 2; }, 20.0));
    // Back to the normal levels from the versus home screen, still inside the first 45 s.
    s.game.runtime().RunFor(0.6);
    ASSERT_LT(eng::Time::time(), 45.0);
    s.Press("Back");
    EXPECT_TRUE(s.ads->shows.empty());
    ASSERT_TRUE(s.game.runtime().RunUntil([&] { return s.game.gameReady == 3; }, 20.0));
    // Runs to one second past the limit, whatever the reloads took: at 38 s this is 45 - 38 + 1 =
    // 8 s more.
    s.game.runtime().RunFor(45.0 - eng::Time::time() + 1.0);
    s.Press("Versus");
    EXPECT_EQ(s.ads->shows, std::vector<AdFormat>{AdFormat::Interstitial});
    // The test never reports the interstitial as hidden, so reaching the fourth load proves that
    // the reload does not depend on the ad being closed.
    ASSERT_TRUE(s.game.runtime().RunUntil([&] { return s.game.gameReady == 4; }, 20.0))
        << "the reload did not wait";
}

TEST(RewardedResultTest, TheAppOpenAdWaitsForTheSecondLaunch) {
    TempDir data;
    {
        ScriptedGame first(data.path);
        // The ad is loaded before the loading ends, so the empty list of shows proves that the
        // game held it back on the first launch. That launch leaves ShowAOA at 1 in the prefs,
        // which the second launch finds in the same directory.
        first.ads->Loaded(AdFormat::AppOpen, first.settings.AppOpenAdUnitId);
        ASSERT_TRUE(first.game.runtime().RunUntil([&] { return first.game.gameReady == 1; }, 10.0));
        EXPECT_TRUE(first.ads->shows.empty()) << "the installation's first request shows nothing";
        EXPECT_EQ(eng::Prefs::GetInt("ShowAOA"), 1);
    }
    ScriptedGame second(data.path);
    second.ads->Loaded(AdFormat::AppOpen, second.settings.AppOpenAdUnitId);
    second.game.runtime().RunFor(5.5);
    EXPECT_TRUE(second.ads->shows.empty()) << "not before the 6 s loading bar";
    ASSERT_TRUE(second.game.runtime().RunUntil([&] { return second.game.gameReady == 1; }, 2.0));
    EXPECT_EQ(second.ads->shows, std::vector<AdFormat>{AdFormat::AppOpen});
    // A reload does not ask again.
    second.game.runtime().RunFor(0.6);
    second.Press("Versus");
    ASSERT_TRUE(second.game.runtime().RunUntil([&] { return second.game.gameReady == 2; }, 20.0));
    // One load and one show after the versus reload mean that the app-open request belongs to the
    // launch and not to each level load.
    EXPECT_EQ(second.ads->LoadsOf(AdFormat::AppOpen), 1);
    EXPECT_EQ(second.ads->shows.size(), 1u);
}

TEST(RewardedResultTest, WithTheRatingRewardOnAStarPaysItsCoins) {
    TempDir data;
    // The pref has to be on disk before the game boots, since the game takes its prefs from this
    // directory.
    eng::WriteFileAtomic(data.File("prefs.json"), R"({"GetCoinRate":1})");
    ScriptedGame s(data.path);
    ASSERT_TRUE(s.game.runtime().RunUntil([&] { return s.game.gameReady == 1; }, 10.0));
    UIManager::I()->Show<PanelRateUs>();
    s.game.runtime().RunFor(0.5);
    EXPECT_TRUE(s.game.Shown("RateCoins")) << "the reward is announced";
    const int64_t before = GameMaster::I()->MONEY();
    RateUs* rate = s.game.runtime().GetWorld().FindFirstActive<RateUs>();
    ASSERT_NE(rate, nullptr);
    // No frame runs between the rating and the check, so the coins must be added within the call
    // itself.
    rate->RateStar(4);
    EXPECT_EQ(GameMaster::I()->MONEY(), before + RateUs::kCoinReward);
}

}  // namespace
