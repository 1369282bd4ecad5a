// The outside services end to end, with the local providers: a first launch that asks for consent
// once, bot rounds that watch rewarded videos for multiplied coins, interstitials no more often
// than their interval, and the analytics file the run leaves.
#include "fixtures/BootedGame.h"
#include "fixtures/ProgramRun.h"

#include "app/AutoPlayer.h"
#include "app/ServiceOverlay.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Time.h"
#include "engine/services/AdMediation.h"
#include "engine/services/ServiceHub.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace {

// Each line has to be one whole JSON document: the parser throws on anything else, a blank line
// included, and that fails the test. Empty text gives an empty vector, and the newline after the
// last document adds no entry.
std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::stringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(ServicesRoundsTest, BotRoundsThatWatchAdsArePaidMultipliedAndLeaveTheirEventsInTheAnalyticsFile) {
    TempDir data;
    ProgramResult run =
        RunProgram("--headless --autoplay 6 --watch-ads --seed 5 --data-dir '" + data.path + "'", 600);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The program prints one JSON object for each round on its standard output, while log text
    // such as the consent message is looked for in the error stream.
    std::vector<nlohmann::json> rounds = Lines(run.out);
    ASSERT_EQ(rounds.size(), 6u) << run.out;
    for (const nlohmann::json& round : rounds) {
        SCOPED_TRACE(round.dump());
        EXPECT_EQ(round["result"], "GameWin");
        ASSERT_TRUE(round["multiplier"].is_number_integer());
        // A multiplier of 1 would mean the round was paid without its video.
        EXPECT_GT(round["multiplier"].get<int>(), 1);
        // The pay has to be the exact product: 120 coins collected at a multiplier of 3 must be
        // paid as 360.
        EXPECT_EQ(round["paid"].get<int64_t>(),
                  round["moneyCollect"].get<int64_t>() * round["multiplier"].get<int>());
    }
    // The form came up once, at the first launch.
    EXPECT_NE(run.err.find("Mobile ads consent updated: Obtained"), std::string::npos) << run.err;
    // Only the presence of the file counts here; its text is read but not compared.
    std::string consent;
    ASSERT_TRUE(eng::ReadWholeFile(data.File("consent.json"), consent));

    std::string text;
    ASSERT_TRUE(eng::ReadWholeFile(data.File("analytics.jsonl"), text));
    // A multiset keeps repeated names, so count() tells how many times an event was logged and not
    // just that it was.
    std::multiset<std::string> names;
    for (const nlohmann::json& event : Lines(text)) {
        names.insert(event["name"].get<std::string>());
        EXPECT_TRUE(event["parameters"].is_object());
        EXPECT_TRUE(event["time"].is_string());
    }
    EXPECT_EQ(names.count("app_open"), 1u);
    // Each win moves the bot on by one level, so six rounds log levels 1 to 6 once each. A
    // replayed or skipped level would show as a count of 2 or 0.
    for (int level = 1; level <= 6; ++level)
        EXPECT_EQ(names.count("game_play_level" + std::to_string(level)), 1u) << level;
    EXPECT_EQ(names.count("play_char_Man"), 6u);
    EXPECT_EQ(names.count("watch_get_bonus_coin"), 6u);
    EXPECT_GE(names.count("watch_inter_ads"), 1u);
    // A lower bound: six rewarded videos and, say, two interstitials need at least eight
    // impressions, and further ones are allowed.
    EXPECT_GE(names.count("ad_impression"), 6u + names.count("watch_inter_ads"));

    // A second start does not ask again: no form, the clock running; today's reward, not claimed by
    // this bot, greets it.
    ProgramResult second = RunProgram("--headless --run-seconds 1 --data-dir '" + data.path + "'", 120);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    nlohmann::json state = nlohmann::json::parse(second.out);
    EXPECT_EQ(state["timeScale"], 1);
    // Arrays compare in order, so the daily reward has to be listed after the home panel.
    EXPECT_EQ(state["panels"], nlohmann::json::array({"PanelHome", "PanelDailyReward"}));
}

TEST(ServicesRoundsTest, WithoutAdsTheBotPlaysTheSameFallsAndIsGrantedTheVideosAtOnce) {
    // Two directories keep the runs apart: each starts from its own empty save, and only the
    // --watch-ads option differs.
    TempDir a, b;
    ProgramResult none =
        RunProgram("--headless --autoplay 2 --seed 3 --ads none --data-dir '" + a.path + "'", 300);
    ProgramResult watching = RunProgram(
        "--headless --autoplay 2 --seed 3 --ads none --watch-ads --data-dir '" + b.path + "'", 300);
    ASSERT_EQ(none.exitCode, 0) << none.err;
    ASSERT_EQ(watching.exitCode, 0) << watching.err;
    // No video can be shown: a person gets no offer, the bot told to watch is granted it at once.
    for (const nlohmann::json& round : Lines(none.out)) EXPECT_EQ(round["multiplier"], 1) << round.dump();
    for (const nlohmann::json& round : Lines(watching.out)) EXPECT_GE(round["multiplier"], 2) << round.dump();
    // The seed is shared, so the first round must break the same bones whether or not the bot
    // watches. Later rounds are not compared.
    EXPECT_EQ(Lines(none.out)[0]["breaks"], Lines(watching.out)[0]["breaks"]);
}

TEST(ServicesRoundsTest, WhenEveryLoadFailsTheRoundsGoOnWithoutAds) {
    TempDir data;
    ProgramResult run = RunProgram(
        "--headless --autoplay 2 --watch-ads --seed 4 --ads fail --data-dir '" + data.path + "'", 300);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Failing loads differ from having no ads at all: with "--ads none" the watching bot is still
    // paid at least double, here it gets the plain pay.
    for (const nlohmann::json& round : Lines(run.out)) EXPECT_EQ(round["multiplier"], 1) << round.dump();
    std::string text;
    eng::ReadWholeFile(data.File("analytics.jsonl"), text);
    EXPECT_EQ(text.find("ad_impression"), std::string::npos);
}

// In the game itself: when each card came up, on the game clock.
TEST(ServicesRoundsTest, InterstitialsComeNoMoreOftenThanTheIntervalAndRewardedCardsPayWhenTheyEnd) {
    TempDir data;
    // The choice has to be on disk before the game below boots from the same directory, so that no
    // consent form is part of this run.
    eng::WriteFileAtomic(data.File("consent.json"), R"({"choice":"accepted"})");
    BootedGame game(data.path, "house");
    auto* bot = game.runtime()
                    .GetWorld()
                    .CreateObject("AutoPlayer", &game.runtime().Scenes().Survivors())
                    ->AddComponent<AutoPlayer>();
    bot->rounds = 4;
    bot->watchAds = true;
    std::vector<nlohmann::json> lines;
    // The bot hands over the same kind of JSON line that the program prints, and here it is
    // collected in memory.
    bot->report = [&](const std::string& line) { lines.push_back(nlohmann::json::parse(line)); };
    std::vector<double> interstitials;
    int rewarded = 0;
    ServiceOverlay* overlay = nullptr;
    // The persistent scene with the services' screens loads.
    ASSERT_TRUE(game.runtime().RunUntil(
        [&] { return (overlay = game.runtime().GetWorld().FindFirstActive<ServiceOverlay>()) != nullptr; },
        2.0));
    // Remembers whether a card was up at the previous check, so a card is counted when it appears
    // and not again for every check it stays up.
    bool showing = false;
    ASSERT_TRUE(game.runtime().RunUntil(
        [&] {
            // The condition also does the counting: it looks at the overlay each time it is asked,
            // and only its return value decides when the run ends.
            std::optional<eng::AdFormat> card = overlay->CardFormat();
            if (card && !showing) {
                if (*card == eng::AdFormat::Interstitial) interstitials.push_back(eng::Time::time());
                if (*card == eng::AdFormat::Rewarded) ++rewarded;
            }
            showing = card.has_value();
            return bot->Done();
        },
        1200.0));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(rewarded, 5) << "the four result screens and the best deal after the fourth level";
    // front() below needs at least one entry, and without one the interval checks would pass
    // without testing anything.
    ASSERT_FALSE(interstitials.empty());
    EXPECT_GT(interstitials.front(), 45.0) << "none in the first 45 s of game clock";
    // Compares the starts of neighbouring cards: 50 s and 100 s pass, 50 s and 90 s do not. With a
    // single card the loop has nothing to compare.
    for (size_t i = 1; i < interstitials.size(); ++i)
        EXPECT_GT(interstitials[i] - interstitials[i - 1], 45.0);
    for (const nlohmann::json& line : lines) {
        EXPECT_GT(line["multiplier"].get<int>(), 1) << line.dump();
        EXPECT_EQ(line["paid"].get<int64_t>(),
                  line["moneyCollect"].get<int64_t>() * line["multiplier"].get<int>());
    }
}

}  // namespace
