/*
 * Boots the game in a temporary data folder at a chosen wall-clock time, opens the daily reward
 * panel and checks what a claim pays, shows and stores. Building a Session runs the whole
 * start-up, so preferences a test wants read at start must be in the folder beforehand. The
 * calendar's progress is read back from prefs.json, coins and skins from save.chop. Sessions built
 * one after another on the same folder act as successive starts by one player, with the files as
 * their sole link.
 */
#include "game/progression/PanelDailyReward.h"

#include "MetaLobby.h"
#include "fixtures/TempDir.h"
#include "game/progression/UIItemDailyReward.h"
#include "game/ui/UIManager.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// A session of the game in a data folder that outlives it, on the home screen at `now`.
struct Session : MetaLobby {
    Session(const TempDir& folder, const std::string& now, bool watchAds = false)
        : MetaLobby(watchAds, now, folder.path), data(folder) {
        // EXPECT rather than ASSERT: a fatal assertion returns from its function, which gtest does
        // not allow in a constructor. The base constructor has already closed a panel that greeted
        // the start, so this press opens it afresh.
        EXPECT_TRUE(Press("DailyReward"));
        Run(0.5);
        panel = UIManager::I()->GetPanel<PanelDailyReward>();
    }
    // Reads the file again at each call, so it shows what has reached the disk by then. A missing
    // or broken file makes parse throw, which fails the test.
    nlohmann::json Prefs() {
        std::ifstream file(data.File("prefs.json"));
        return nlohmann::json::parse(file);
    }
    // A reference: the TempDir must be declared before the Session so that it is destroyed after
    // it.
    const TempDir& data;
    PanelDailyReward* panel = nullptr;
};

// The unnamed stream is closed at the end of the statement, so the text is on disk before a
// Session starts and reads it.
void WritePrefs(const TempDir& folder, const nlohmann::json& prefs) {
    std::ofstream(folder.File("prefs.json")) << prefs.dump();
}

TEST(DailyRewardTest, TheFirstClaimPaysDayOneRemembersItAndClosesASecondLater) {
    TempDir folder;
    Session day(folder, "2027-01-05T10:00:00");
    EXPECT_TRUE(day.game.Shown("PanelDailyReward"));
    EXPECT_FALSE(day.game.Shown("ClaimX2")) << "no videos to double it with";
    EXPECT_EQ(day.panel->CurrentDay(), 0);
    ASSERT_TRUE(day.Press("Claim"));
    EXPECT_EQ(day.Money(), 100);
    EXPECT_TRUE(day.panel->_uIItemDailyRewards[0]->_objectCheckmark->ActiveSelf());
    EXPECT_FALSE(day.Clickable("Claim")) << "one claim a day";
    // The two waits bracket the closing: still open after 0.6 s, gone after 1.2 s.
    day.Run(0.6);
    EXPECT_TRUE(day.game.Shown("PanelDailyReward"));
    day.Run(0.6);
    EXPECT_FALSE(day.game.Shown("PanelDailyReward"));
    nlohmann::json prefs = day.Prefs();
    // The stored number counts claimed days, while CurrentDay is 0-based: claiming day 0 stores 1.
    EXPECT_EQ(prefs["CurrenRewardDay"], 1);
    // Sixteen characters reach as far as the minute, so the second at which the claim fell does
    // not matter.
    EXPECT_EQ(prefs["TimeClaimDailyReward"].get<std::string>().substr(0, 16), "2027-01-05 10:00");
    EXPECT_EQ(day.File("save.chop")["Gem"], 100);
}

TEST(DailyRewardTest, ADoubledClaimPaysTwiceTheCoins) {
    TempDir folder;
    Session day(folder, "2027-01-05T10:00:00", true);
    ASSERT_TRUE(day.Press("ClaimX2"));
    EXPECT_EQ(day.Money(), 200);
    EXPECT_FALSE(day.Clickable("Claim"));
    // Doubling affects the coins and not the calendar, which still moves one day.
    EXPECT_EQ(day.Prefs()["CurrenRewardDay"], 1);
}

TEST(DailyRewardTest, ADoubledClaimWithNoVideoSaysSoAndLeavesThePlainClaim) {
    TempDir folder;
    Session day(folder, "2027-01-05T10:00:00", true);
    // Stands in for the video: it calls the failure callback at once and leaves the success one
    // uncalled, so nothing may be paid.
    day.panel->_showRewarded = [](Action, Action failed) { failed(); };
    ASSERT_TRUE(day.Press("ClaimX2"));
    EXPECT_TRUE(day.panel->NoVideoShown());
    EXPECT_EQ(day.Money(), 0);
    EXPECT_TRUE(day.Clickable("Claim")) << "still today's claim to make";
    day.Run(2.5);
    EXPECT_FALSE(day.panel->NoVideoShown()) << "the line goes by itself";
    ASSERT_TRUE(day.Press("Claim"));
    EXPECT_EQ(day.Money(), 100);
}

TEST(DailyRewardTest, EveryOtherCalendarDateOpensTheNextDayAndTheSameDateDoesNot) {
    TempDir folder;
    struct Visit {
        const char* now;
        bool open;
        int day;  // the calendar day claimed, 0-based
    };
    // Claimed at 23:59; back the same night, after midnight, a week later, once with the clock far
    // ahead, back on the true date, later that day, and with the clock set back a day.
    const Visit visits[] = {
        {"2027-01-05T23:59:00", true, 0},  {"2027-01-05T23:59:40", false, 0},
        {"2027-01-06T00:01:00", true, 1},  {"2027-01-07T09:00:00", true, 2},
        {"2099-06-01T12:00:00", true, 3},  {"2027-01-08T09:00:00", true, 4},
        {"2027-01-08T20:00:00", false, 0}, {"2027-01-07T20:00:00", true, 5},
    };
    // A new date counts by being different from the stored one, not by being later. After the 2099
    // claim, 2027-01-08 differs and opens day 4; after that, 2027-01-07 differs too and opens day
    // 5.
    for (const Visit& visit : visits) {
        SCOPED_TRACE(visit.now);
        Session session(folder, visit.now);
        EXPECT_EQ(session.Clickable("Claim"), visit.open);
        // A closed visit claims nothing, so its day value is a filler and is not checked.
        if (!visit.open) continue;
        EXPECT_EQ(session.panel->CurrenDayReward(), visit.day) << "one day further, never skipping";
        ASSERT_TRUE(session.Press("Claim"));
        EXPECT_EQ(session.Prefs()["CurrenRewardDay"], visit.day + 1);
    }
}

TEST(DailyRewardTest, AfterTheLastDayTheCalendarStartsAgain) {
    TempDir folder;
    // A stored 7 with a claim on an earlier date means a finished calendar: both day readings
    // return to 0 and the old checkmarks are gone.
    WritePrefs(folder, {{"CurrenRewardDay", 7}, {"TimeClaimDailyReward", "2027-01-04 10:00:00"}});
    Session day(folder, "2027-01-05T10:00:00");
    EXPECT_EQ(day.panel->CurrentDay(), 0);
    EXPECT_EQ(day.panel->CurrenDayReward(), 0);
    for (const auto& card : day.panel->_uIItemDailyRewards) EXPECT_FALSE(card->_objectCheckmark->ActiveSelf());
    EXPECT_TRUE(day.panel->_uIItemDailyRewards[0]->_objectCurrentDay->ActiveSelf());
    ASSERT_TRUE(day.Press("Claim"));
    EXPECT_EQ(day.Money(), 100);
}

TEST(DailyRewardTest, ASkinDayGivesAndPutsOnTheSkinItsCardShows) {
    TempDir folder;
    // Two days claimed, so the next card is index 2, the third one.
    WritePrefs(folder, {{"CurrenRewardDay", 2}, {"TimeClaimDailyReward", "2027-01-04 10:00:00"}});
    Session day(folder, "2027-01-05T10:00:00");
    UIItemDailyReward& card = *day.panel->_uIItemDailyRewards[2];
    EXPECT_EQ(card._icon->sprite, "skin_CameraMan");
    EXPECT_EQ(card._tmpReward->text, "+1");
    ASSERT_TRUE(day.Press("Claim"));
    nlohmann::json saved = day.File("save.chop");
    EXPECT_EQ(saved["SkinDatas"][1], true);
    EXPECT_EQ(saved["IDSkinSelected"], 1);
    EXPECT_EQ(saved["Gem"], 0);
}

TEST(DailyRewardTest, ASkinDayWithEverySkinOwnedPaysItsCoins) {
    TempDir folder;
    WritePrefs(folder, {{"CurrenRewardDay", 2}, {"TimeClaimDailyReward", "2027-01-04 10:00:00"}});
    Session day(folder, "2027-01-05T10:00:00");
    // The skins become owned after the panel has opened, so the switch to coins has to be decided
    // at the claim, not when the cards were filled.
    for (size_t i = 0; i < day.Save().SkinDatas.size(); ++i) day.Save().SkinDatas[i] = true;
    const std::vector<bool> owned = day.Save().SkinDatas;
    ASSERT_TRUE(day.Press("Claim"));
    EXPECT_EQ(day.Money(), day.panel->_dailyRewardInfos[2].Count);
    EXPECT_EQ(day.Save().SkinDatas, owned);
}

}  // namespace
