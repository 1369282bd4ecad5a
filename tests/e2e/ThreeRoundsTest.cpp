/*
 * Checks that progress carries over from round to round, once inside the test process by pressing
 * the screens' buttons and once in the real program driven by its bot. The first test breaks bones
 * directly and ends each round with the win cheat, then compares its own running totals of coins
 * and rank with the save file. The second starts the program twice over one data directory, so the
 * levels its second run reports depend on what the first one saved.
 */
#include "fixtures/BootedGame.h"
#include "fixtures/ProgramRun.h"

#include "engine/ui/UiQuery.h"
#include "game/flow/GameCheat.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

TEST(ThreeRoundsTest, RoundsPlayedThroughTheScreensAdvanceLevelCoinsAndRank) {
    BootedGame game;
    ASSERT_TRUE(game.runtime().RunUntil([&] { return game.gameReady == 1; }, 10.0));
    const glm::vec3 zero(0.0f);
    int64_t coins = 0;
    int rank = 1000;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        game.runtime().RunFor(0.6);
        ASSERT_TRUE(game.PressWhenThere("Play"));
        ASSERT_EQ(GameMaster::I()->TypeStateGame(), TypeStateGame::Playing);

        // Stand-ins for the fall's impacts: the skull (25) and, from the second round, a shin (10).
        GamePlayController::I()->BreakBone(TypeBone::Skull, zero, zero, zero);
        if (round > 0) GamePlayController::I()->BreakBone(TypeBone::Leg_Left_2, zero, zero, zero);
        // Score and money are read while this round is still being played, before the win and the
        // move to the next level.
        int breaks = GamePlayController::I()->GetGameScore();
        int earned = GamePlayController::I()->MoneyCollect();
        game.runtime().GetWorld().FindFirstActive<GameCheat>()->OnCheatWin();
        game.runtime().RunFor(0.6);

        ASSERT_TRUE(game.PressWhenThere("Take"));
        coins += earned;
        game.runtime().RunFor(1.5);  // the leaderboard scrolls in
        ASSERT_TRUE(game.PressWhenThere("Next"));
        // The count runs on over the whole test, so the wait is for one more than its value now
        // and not for a fixed number.
        int ready = game.gameReady;
        ASSERT_TRUE(game.runtime().RunUntil([&] { return game.gameReady == ready + 1; }, 5.0));
        // Each point of score moves the player up one place: a score of 2 takes rank 1000 to 998,
        // and the saved score, summed over the rounds, is then 2.
        rank -= breaks;

        nlohmann::json save = ReadJsonFile(game.data.File("save.chop"));
        EXPECT_EQ(save["Level"], round + 1);
        EXPECT_EQ(save["Gem"], coins);
        EXPECT_EQ(save["PlayerRank"]["rank"], rank);
        EXPECT_EQ(save["PlayerRank"]["score"], 1000 - rank);
        // The city group's levels, in the catalogue's order.
        const char* next[] = {"level_02", "level_05", "level_08"};
        EXPECT_EQ(game.LoadedScenes().back(), next[round]);
    }
    // The skull alone pays 25 in the first round, skull and shin pay 35 in the other two, so the
    // total is 95.
    EXPECT_EQ(coins, 25 + 35 + 35);
}

std::vector<nlohmann::json> Lines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::stringstream stream(out);
    for (std::string line; std::getline(stream, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(ThreeRoundsTest, BotPrintsALinePerRoundAndASecondRunGoesOnFromTheSavedLevel) {
    TempDir data;
    ProgramResult first = RunProgram("--headless --seed 3 --data-dir '" + data.path + "' --autoplay 3");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    std::vector<nlohmann::json> rounds = Lines(first.out);
    ASSERT_EQ(rounds.size(), 3u) << first.out;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rounds[i]["round"], i + 1);
        // Rounds are counted from 1 but levels from 0, so a fresh directory gives round 1 on level
        // 0.
        EXPECT_EQ(rounds[i]["level"], i);
        EXPECT_EQ(rounds[i]["type"], "Normal");
        EXPECT_EQ(rounds[i]["result"], "GameWin");
        for (const char* key : {"breaks", "moneyCollect", "paid", "multiplier", "seconds", "frames"})
            EXPECT_TRUE(rounds[i].contains(key)) << key;
    }

    // The same directory again: three wins moved the saved level to 3, where this run has to
    // begin.
    ProgramResult second = RunProgram("--headless --seed 3 --data-dir '" + data.path + "' --autoplay 2");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    rounds = Lines(second.out);
    ASSERT_EQ(rounds.size(), 2u);
    EXPECT_EQ(rounds[0]["level"], 3);
    EXPECT_EQ(rounds[1]["level"], 4);
    // Level 4 is the fifth when counting from 0. Winning it leaves 5 in the save, as checked last.
    EXPECT_EQ(rounds[1]["type"], "Bonus") << "every fifth level is a bonus level";
    EXPECT_EQ(rounds[1]["result"], "GameWin");
    EXPECT_EQ(ReadJsonFile(data.File("save.chop"))["Level"], 5);
}

}  // namespace
