// The bot plays the meta game between rounds: its lines agree with the save it leaves, and a second
// run on the next day claims the next day of the calendar.
#include "fixtures/ProgramRun.h"
#include "fixtures/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace {

// Lets the program's bot play headless rounds, then checks the JSON lines it printed and the save
// file in its data folder. Two filters split the output into lines with a "meta" key and lines
// with a "round" key. The longest test replays the meta lines in order to work out the skins
// owned, the skin worn and the last balance, and compares these with the save. Its second launch
// continues from the folder the first one left, so those two runs must stay in that order.
std::vector<nlohmann::json> MetaLines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off, a line that is not JSON gives a discarded value, which is no
        // object, and so ordinary log text is skipped.
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        if (parsed.is_object() && parsed.contains("meta")) lines.push_back(parsed);
    }
    return lines;
}

// A missing or broken save makes parse throw, which fails the calling test.
nlohmann::json Saved(const TempDir& data) {
    std::ifstream file(data.File("save.chop"));
    return nlohmann::json::parse(file);
}

// The position is the skin's number in the save: "TVman" is 5 in IDSkinSelected and in SkinDatas.
// Reordering the list would break the comparisons below.
const std::vector<std::string> kSkins = {"Man",        "CameraMan", "Statesman", "BoomboxGiant", "JesterGirl",
                                         "TVman",      "WallCrawler", "Military", "SportGirl",   "SantaClaus",
                                         "FrogMan",    "WoodMan",   "CoffeeMan", "AppleMan",     "AvocadoMan"};

int SkinValue(const std::string& name) {
    for (size_t i = 0; i < kSkins.size(); ++i)
        if (kSkins[i] == name) return static_cast<int>(i);
    return -1;
}

TEST(MetaBotTest, TwelveRoundsBuySpinAndClaimAndTheSaveAgreesThenTheNextDayClaimsDayTwo) {
    TempDir data;
    // --now sets the program's clock, so the claim and the spin do not depend on the day the test
    // is run.
    ProgramResult run =
        RunProgram("--headless --autoplay 12 --meta --seed 4 --now 2027-01-05T10:00:00 --data-dir '" + data.path + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<nlohmann::json> acts = MetaLines(run.out);
    int buys = 0, dailies = 0, spins = 0;
    // The replay starts from what a new save is expected to hold: the first skin owned and worn,
    // the others not.
    std::vector<bool> owned(kSkins.size(), false);
    owned[0] = true;
    std::string worn = "Man";
    int64_t money = -1;
    for (const nlohmann::json& act : acts) {
        const std::string kind = act["meta"];
        if (kind == "buy") {
            ++buys;
            owned[SkinValue(act["skin"])] = true;
        } else if (kind == "wear") {
            worn = act["skin"];
        } else if (kind == "daily") {
            ++dailies;
            EXPECT_EQ(act["day"], 1);
            EXPECT_EQ(act["reward"], "coins");
            EXPECT_EQ(act["amount"], 100);
        } else if (kind == "spin") {
            ++spins;
            // A spin can hand out a skin too, so ownership has to follow spins as well as buys.
            if (act["reward"] == "skin") owned[SkinValue(act["skin"])] = true;
        }
        // Stands outside the chain of kinds because the balance is taken from whichever act
        // carries it; the last one wins.
        if (act.contains("MONEY")) money = act["MONEY"];
    }
    EXPECT_GE(buys, 1) << run.out;
    EXPECT_EQ(dailies, 1) << "one claim on one day";
    EXPECT_EQ(spins, 1) << "the free spin waits its hours";

    nlohmann::json saved = Saved(data);
    EXPECT_EQ(saved["IDSkinSelected"], SkinValue(worn));
    // Checks both directions: a skin announced but not saved fails, and so does one saved but not
    // announced.
    for (size_t i = 0; i < owned.size(); ++i) EXPECT_EQ(saved["SkinDatas"][i], owned[i]) << kSkins[i];
    // After the last act only rounds paid in: the saved coins are at least the last balance printed.
    EXPECT_GE(saved["Gem"].get<int64_t>(), money);

    // Same data folder, 23 hours after the first start but on the next date, so the claim has to
    // go by the calendar day and not by 24 full hours.
    ProgramResult next =
        RunProgram("--headless --autoplay 1 --meta --seed 4 --now 2027-01-06T09:00:00 --data-dir '" + data.path + "'");
    ASSERT_EQ(next.exitCode, 0) << next.err;
    acts = MetaLines(next.out);
    ASSERT_FALSE(acts.empty()) << next.out;
    // The claim must come before the other meta acts of the run.
    EXPECT_EQ(acts[0]["meta"], "daily");
    EXPECT_EQ(acts[0]["day"], 2);
    EXPECT_EQ(acts[0]["amount"], 200);
}

TEST(MetaBotTest, WithoutMetaTheBotPrintsOnlyRoundLinesAndDeclinesTheOffer) {
    TempDir data;
    ProgramResult run = RunProgram("--headless --autoplay 5 --seed 4 --data-dir '" + data.path + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(MetaLines(run.out).empty()) << run.out;
    nlohmann::json saved = Saved(data);
    // Five rounds from level 0 end at 5 if each one advances the level.
    EXPECT_EQ(saved["Level"], 5) << "past the offer after the fourth level";
    EXPECT_EQ(saved["SkinDatas"].size(), kSkins.size());
    // Starts at 1 because skin 0 is owned from the beginning.
    for (size_t i = 1; i < kSkins.size(); ++i) EXPECT_EQ(saved["SkinDatas"][i], false) << kSkins[i];
}

}  // namespace

namespace {

// The counterpart of MetaLines for round results, with the same tolerance for lines that are not
// JSON.
std::vector<nlohmann::json> RoundLines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        if (parsed.is_object() && parsed.contains("round")) lines.push_back(parsed);
    }
    return lines;
}

TEST(MetaBotTest, OffersOfAVideoThatNeverComesFallBackToThePlainWayAndTheRoundsGoOn) {
    TempDir data;
    // The bot is told to watch videos while the ads are set to fail, so each offer it accepts has
    // to end without one.
    ProgramResult run = RunProgram("--headless --autoplay 4 --meta --watch-ads --ads fail --seed 3 "
                                   "--now 2027-01-05T10:00:00 --data-dir '" +
                                   data.path + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<nlohmann::json> acts = MetaLines(run.out);
    ASSERT_FALSE(acts.empty()) << run.out;
    EXPECT_EQ(acts[0]["meta"], "daily");
    // The same 100 coins as the plain first day in the twelve-round test; doubled it would be 200.
    EXPECT_EQ(acts[0]["amount"], 100) << "no video, so not doubled";
    int offers = 0;
    for (const nlohmann::json& act : acts)
        if (act["meta"] == "bestdeal") {
            ++offers;
            EXPECT_EQ(act["taken"], false) << "declined once no video came";
        }
    // Without this count the loop above would also pass when no offer was made.
    EXPECT_EQ(offers, 1);
    std::vector<nlohmann::json> rounds = RoundLines(run.out);
    // Four rounds asked for, four reported: a round stuck behind a failed video would be missing
    // here.
    ASSERT_EQ(rounds.size(), 4u) << run.out;
    for (const nlohmann::json& round : rounds) EXPECT_EQ(round["result"], "GameWin") << round.dump();
}

TEST(MetaBotTest, ALostRoundIsReportedAsLostAndTheNextOneStarts) {
    TempDir data;
    ProgramResult run =
        RunProgram("--headless --autoplay 3 --cheat lose --seed 3 --data-dir '" + data.path + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<nlohmann::json> rounds = RoundLines(run.out);
    // The size is checked first, since an empty list would pass the loop without testing anything.
    ASSERT_EQ(rounds.size(), 3u) << run.out;
    for (const nlohmann::json& round : rounds) {
        EXPECT_EQ(round["result"], "GameOver") << round.dump();
        EXPECT_EQ(round["level"], 0) << "a loss does not advance the level";
        EXPECT_LT(round["seconds"].get<double>(), 5.0) << "no waiting for a screen that never comes";
    }
}

}  // namespace
