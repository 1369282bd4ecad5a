// What comes up by itself on the way between rounds: the daily reward greeting a start with today's
// reward open, the rate-us prompt every fourth level until the player has rated, and no more than
// one of them (or the best deal, or an interstitial) on one way.
#include "fixtures/BootedGame.h"
#include "fixtures/TempDir.h"

#include "engine/core/Prefs.h"
#include "game/flow/GameCheat.h"
#include "game/flow/GameMaster.h"
#include "game/flow/InterruptionQueue.h"
#include "game/progression/DataManager.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Kind = InterruptionQueue::Kind;

// A start of the game in `folder` (kept between starts) at `now`, waiting on its home screen.
struct Start {
    Start(const TempDir& folder, const std::string& now)
        : game(folder.path, "none", nullptr, [&](AppOptions& options) { options.now = now; }, true) {
        game.runtime().RunFor(10.0);
    }
    bool Up(const std::string& panel) {
        std::vector<std::string> names = UIManager::I()->ActivePanelNames();
        return std::find(names.begin(), names.end(), panel) != names.end();
    }
    // Plays the round to its win and through the leaderboard into the next round's home screen.
    void WinAndGoOn() {
        game.Press("DailyClose");
        game.Press("RemindLater");
        ASSERT_TRUE(game.Press("Play"));
        game.runtime().RunFor(0.5);
        game.runtime().GetWorld().FindFirstActive<GameCheat>()->OnCheatWin();
        ASSERT_TRUE(game.PressWhenThere("Take", 4.0));
        const int ready = game.gameReady;
        game.PressWhenThere("Next", 1.0);  // a bonus level has no leaderboard
        game.PressWhenThere("NoThanks", 4.0);  // the best deal, every fourth level
        ASSERT_TRUE(game.runtime().RunUntil([&] { return game.gameReady > ready; }, 20.0));
        game.runtime().RunFor(1.0);
    }
    BootedGame game;
};

void WriteSave(const TempDir& folder, int level) {
    BootedGame first(folder.path);
    first.runtime().RunFor(0.5);
    DataManager::I()->SaveData().Level = level;
    DataManager::I()->Save();
}

TEST(LobbyInterruptionsTest, TheDailyRewardGreetsAStartWithTodaysRewardOpenOncePerDay) {
    TempDir folder;
    {
        Start first(folder, "2027-01-05T10:00:00");
        EXPECT_TRUE(first.Up("PanelDailyReward")) << "the first start";
        EXPECT_TRUE(first.game.Press("DailyClose"));
        first.WinAndGoOn();
        EXPECT_FALSE(first.Up("PanelDailyReward")) << "put away unclaimed: not again that day";
    }
    {
        Start later(folder, "2027-01-05T18:00:00");
        EXPECT_TRUE(later.Up("PanelDailyReward")) << "still open, a new start";
        ASSERT_TRUE(later.game.Press("Claim"));
        later.game.runtime().RunFor(1.5);
        EXPECT_FALSE(later.Up("PanelDailyReward")) << "claimed: it closes itself";
    }
    {
        Start sameDay(folder, "2027-01-05T22:00:00");
        EXPECT_FALSE(sameDay.Up("PanelDailyReward")) << "today's reward is taken";
    }
    Start nextDay(folder, "2027-01-06T08:00:00");
    EXPECT_TRUE(nextDay.Up("PanelDailyReward"));
}

TEST(LobbyInterruptionsTest, RatingEitherWayEndsTheAutomaticPrompt) {
    struct Case {
        const char* name;
        int star;        // the star tapped in the settings' prompt, -1 for none
        const char* press;
        bool returns;    // the prompt comes up after the next fourth level
    };
    const Case cases[] = {
        {"never rated", -1, nullptr, true},
        {"rated low", 1, "RateSubmit", false},
        {"rated in the store", 4, "RateStore", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        WriteSave(folder, 3);
        Start start(folder, "2027-01-05T10:00:00");
        start.game.Press("DailyClose");
        if (c.star >= 0) {
            ASSERT_TRUE(start.game.Press("Settings"));
            ASSERT_TRUE(start.game.Press("RateUs"));
            start.game.runtime().RunFor(0.6);  // the prompt pops in
            ASSERT_TRUE(start.game.Press("Star" + std::to_string(c.star)));

            ASSERT_TRUE(start.game.Press(c.press));
            start.game.runtime().RunFor(0.5);
            start.game.Press("Close");
            start.game.runtime().RunFor(0.6);
        }
        // Level 3 won: the best deal has that way, so the prompt due at level 4 waits one round.
        start.WinAndGoOn();
        start.WinAndGoOn();
        EXPECT_EQ(GameMaster::I()->LEVEL(), 5);
        EXPECT_EQ(start.Up("PanelRateUs"), c.returns);
    }
}

TEST(LobbyInterruptionsTest, OneInterruptionAWayAndTheRestOnTheNextWays) {
    InterruptionQueue queue;
    EXPECT_TRUE(queue.Ask(Kind::BestDeal));
    EXPECT_FALSE(queue.Ask(Kind::Interstitial)) << "the best deal had this way";
    EXPECT_FALSE(queue.Ask(Kind::RateUs));
    EXPECT_TRUE(queue.IsOwed(Kind::Interstitial));
    EXPECT_TRUE(queue.IsOwed(Kind::RateUs));

    queue.NextWay();
    EXPECT_TRUE(queue.Ask(Kind::Interstitial));
    EXPECT_FALSE(queue.IsOwed(Kind::Interstitial));
    EXPECT_FALSE(queue.Ask(Kind::RateUs)) << "still owed, one more way";

    queue.NextWay();
    EXPECT_TRUE(queue.Ask(Kind::Interstitial));
    queue.Release(Kind::Interstitial);  // not shown after all: the way stays free
    EXPECT_TRUE(queue.Ask(Kind::RateUs));
    EXPECT_FALSE(queue.IsOwed(Kind::RateUs));
}

TEST(LobbyInterruptionsTest, TheBestDealPutsTheRateUsPromptOffToTheNextRound) {
    TempDir folder;
    WriteSave(folder, 3);
    Start start(folder, "2027-01-05T10:00:00");
    start.WinAndGoOn();  // level 3 won: the best deal, then the home screen of level 4
    EXPECT_FALSE(start.Up("PanelRateUs")) << "the best deal had this way";
    EXPECT_EQ(GameMaster::I()->LEVEL(), 4);
    start.WinAndGoOn();
    EXPECT_TRUE(start.Up("PanelRateUs")) << "on the next way";
}

}  // namespace
