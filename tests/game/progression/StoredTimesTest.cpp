// The times the daily limits keep in the preferences, as a launch finds them: left by a clock set far
// ahead, by a clock run past the last year a time can be written in, or by the day before.
#include "MetaLobby.h"
#include "fixtures/TempDir.h"
#include "game/progression/ButtonDayCount.h"
#include "game/progression/PanelSpin.h"
#include "game/ui/UIManager.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

TEST(StoredTimesTest, OnlyATimeThatCanBeTrueLocksALimit) {
    struct Stored {
        const char* what;
        nlohmann::json prefs;
        const char* button;  // on the screen the limit guards
        bool usable;
    };
    // The launch is at 2027-01-08 10:00; the free spin locks for 4 hours, the video spins are 3 a day.
    const Stored cases[] = {
        {"claimed earlier today", {{"TimeClaimDailyReward", "2027-01-08 08:00:00"}}, "Claim", false},
        {"claimed yesterday", {{"TimeClaimDailyReward", "2027-01-07 23:59:59"}}, "Claim", true},
        {"claimed by a launch dated 2099", {{"TimeClaimDailyReward", "2099-06-01 12:00:00"}}, "Claim", true},
        {"a claim time that cannot be read",
         {{"TimeClaimDailyReward", "10000-01-01 00:00:00"}},
         "Claim",
         true},
        {"free spin used an hour ago",
         {{"ButtonClockCountFreeSpin", "2027-01-08 13:00:00"}},
         "FreeSpin",
         false},
        {"free spin lock a minute more than 4 hours ahead",
         {{"ButtonClockCountFreeSpin", "2027-01-08 14:01:00"}},
         "FreeSpin",
         true},
        {"free spin locked until 2099",
         {{"ButtonClockCountFreeSpin", "2099-06-01 12:00:00"}},
         "FreeSpin",
         true},
        {"a lock that cannot be read",
         {{"ButtonClockCountFreeSpin", "10000-01-01 00:00:00"}},
         "FreeSpin",
         true},
        {"video spins used up today",
         {{"ButtonDayTimeAdSpin", "2027-01-08 07:00:00"}, {"ButtonDayCountAdSpin", 0}},
         "AdSpin",
         false},
        {"video spins used up in 2099",
         {{"ButtonDayTimeAdSpin", "2099-06-01 12:00:00"}, {"ButtonDayCountAdSpin", 0}},
         "AdSpin",
         true},
        {"video spins used up on a day that cannot be read",
         {{"ButtonDayTimeAdSpin", "10000-01-01 00:00:00"}, {"ButtonDayCountAdSpin", 0}},
         "AdSpin",
         true},
    };
    for (const Stored& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        std::ofstream(folder.File("prefs.json")) << c.prefs.dump();
        MetaLobby game(true, "2027-01-08T10:00:00", folder.path);
        EXPECT_TRUE(game.Press(std::string(c.button) == "Claim" ? "DailyReward" : "LuckySpin"));
        game.Run(1.0);
        EXPECT_EQ(game.Clickable(c.button), c.usable);
    }
}

}  // namespace
