/*
 * Plays versus rounds in a booted game by pressing its buttons, and in whole program runs with the
 * bot, then checks the scene that opens, the save file and the result screen. In the booted game a
 * round goes from Play through a cheated win to Take and Next, and every change of level is
 * awaited on the fixture's gameReady counter. Since the cheat replaces the fall, scores that
 * matter are made by breaking bones directly beforehand. The round controller is asked for again
 * after a level change instead of being kept. The bot's runs are judged by their exit code, their
 * JSON lines and the save they leave.
 */
#include "fixtures/BootedGame.h"
#include "fixtures/ProgramRun.h"

#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "game/flow/GameCheat.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/npc/NpcScoreTracker.h"
#include "game/npc/PvpNpcController.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace {

// Call it right after the press that starts a load: the count is read on entry, so a load that had
// already finished would be part of it and the wait would time out. Entered at 1, it returns true
// once the count is 2, and false after 15 s.
bool NextRoundReady(BootedGame& game) {
    int ready = game.gameReady;
    return game.runtime().RunUntil([&] { return game.gameReady == ready + 1; }, 15.0);
}

// Wins the round on screen and goes through the result screens to the next round.
void WinAndGoOn(BootedGame& game) {
    game.runtime().RunFor(0.6);
    // A failed ASSERT leaves only this helper, not the test that called it; the failure is still
    // recorded.
    ASSERT_TRUE(game.PressWhenThere("Play"));
    // Ends the round as won without a fall, so the player's score is whatever was broken before
    // this call.
    game.runtime().GetWorld().FindFirstActive<GameCheat>()->OnCheatWin();
    game.runtime().RunFor(0.6);
    ASSERT_TRUE(game.PressWhenThere("Take"));
    game.runtime().RunFor(1.5);
    ASSERT_TRUE(game.PressWhenThere("Next"));
    ASSERT_TRUE(NextRoundReady(game));
}

TEST(VersusFlowTest, EachWonVersusRoundOpensTheNextVersusLevelAndTheRoundAfterIsTheSavedNormalLevel) {
    BootedGame game;
    ASSERT_TRUE(game.runtime().RunUntil([&] { return game.gameReady == 1; }, 10.0));
    EXPECT_FALSE(GamePlayController::I()->IsLevelPVP());
    // Versus scenes follow PVPLevel, normal ones follow Level. In the first pass versus_01 is won,
    // Level becomes 1 and level_02 loads; in the second versus_02 is won, Level becomes 2 and
    // level_05 loads. A scene's number is therefore not simply Level plus one.
    const char* versus[] = {"versus_01", "versus_02"};
    const char* after[] = {"level_02", "level_05"};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        game.runtime().RunFor(0.6);
        // Copied before the press, so that the comparison below sees just what this load adds: the
        // loading screen going on once and off once.
        std::string loading = game.loadingScreen;
        ASSERT_TRUE(game.PressWhenThere("Versus"));
        ASSERT_TRUE(NextRoundReady(game));
        EXPECT_EQ(game.LoadedScenes().back(), versus[round]);
        EXPECT_TRUE(GamePlayController::I()->IsLevelPVP());
        EXPECT_EQ(game.loadingScreen, loading + "on off ")
            << "the versus level loads behind the loading screen";

        WinAndGoOn(game);
        // Read from the disk and not from memory, after the next round is ready, so it shows what
        // a restart would find.
        nlohmann::json save = ReadJsonFile(game.data.File("save.chop"));
        EXPECT_EQ(save["PVPLevel"], round + 1);
        EXPECT_EQ(save["Level"], round + 1) << "a won versus round advances the level too";
        EXPECT_EQ(game.LoadedScenes().back(), after[round]);
        EXPECT_FALSE(GamePlayController::I()->IsLevelPVP());
    }
}

TEST(VersusFlowTest, ANormalWinLeavesTheVersusLevelAlone) {
    BootedGame game;
    ASSERT_TRUE(game.runtime().RunUntil([&] { return game.gameReady == 1; }, 10.0));
    WinAndGoOn(game);
    // The save counts versus wins from 0, so 0 means that the first versus level is still the next
    // one.
    EXPECT_EQ(ReadJsonFile(game.data.File("save.chop"))["PVPLevel"], 0);
}

// A missing object and an object without a text both give an empty string, so a caller's
// comparison fails instead of crashing.
std::string TextOf(BootedGame& game, const char* name) {
    eng::SceneObject* object = game.Find(name);
    eng::Text* text = object ? object->GetComponent<eng::Text>() : nullptr;
    return text ? text->text : "";
}

// The result screen's title.
std::string ResultTitle(BootedGame& game) {
    // Searches under the win panel, so an object called Title elsewhere in the game cannot be
    // taken for it.
    eng::SceneObject* panel = game.Find("PanelGameWin");
    eng::Transform* title = panel ? panel->GetTransform().Find("Title") : nullptr;
    eng::Text* text = title ? title->Owner().GetComponent<eng::Text>() : nullptr;
    return text ? text->text : "";
}

TEST(VersusFlowTest, TheVersusScreensNameTheRivalsRankEveryoneAndLeadBack) {
    BootedGame game;
    ASSERT_TRUE(game.runtime().RunUntil([&] { return game.gameReady == 1; }, 10.0));
    game.runtime().RunFor(0.6);
    EXPECT_TRUE(game.Shown("Versus"));
    EXPECT_FALSE(game.Shown("Back"));
    ASSERT_TRUE(game.PressWhenThere("Versus"));
    ASSERT_TRUE(NextRoundReady(game));
    game.runtime().RunFor(0.6);
    EXPECT_FALSE(game.Shown("Versus")) << "no way into the versus level from inside it";
    EXPECT_TRUE(game.Shown("Back"));
    std::string rivals = TextOf(game, "Rivals");
    // rfind with position 0 matches only at the very start, which makes this a prefix test. The
    // names themselves are left open.
    EXPECT_EQ(rivals.rfind("VS ", 0), 0u) << rivals;
    EXPECT_NE(rivals.find(" AND "), std::string::npos) << rivals;

    ASSERT_TRUE(game.PressWhenThere("Play"));
    // One broken skull puts the player ahead of opponents who have not scored yet.
    GamePlayController::I()->BreakBone(TypeBone::Skull, {}, {}, {});
    game.runtime().GetWorld().FindFirstActive<GameCheat>()->OnCheatWin();
    game.runtime().RunFor(0.6);
    EXPECT_TRUE(game.Shown("VersusBoard"));
    EXPECT_FALSE(game.Shown("Breaks")) << "the standings take the tallies' place";
    EXPECT_EQ(TextOf(game, "Leader"), "YOU BROKE MOST!") << "the opponents are still on their perches";
    // Only the place and the name are fixed; the score that follows them is not checked.
    EXPECT_EQ(TextOf(game, "Row0").rfind("1. YOU  ", 0), 0u) << TextOf(game, "Row0");
    // Rows are numbered from 0, so Row6 is the seventh.
    EXPECT_TRUE(game.Shown("Row6")) << "the player and six opponents";
    EXPECT_EQ(ResultTitle(game), "YOU WIN!");

    // Out of versus mode from its home screen, without playing.
    ASSERT_TRUE(game.PressWhenThere("Take"));
    game.runtime().RunFor(1.5);
    ASSERT_TRUE(game.PressWhenThere("Next"));
    ASSERT_TRUE(NextRoundReady(game));
    game.runtime().RunFor(0.6);
    ASSERT_TRUE(game.PressWhenThere("Versus"));
    ASSERT_TRUE(NextRoundReady(game));
    // The win above raised both counters to 1: versus now opens its second level, and Back returns
    // to the second normal one.
    EXPECT_EQ(game.LoadedScenes().back(), "versus_02");
    game.runtime().RunFor(0.6);
    ASSERT_TRUE(game.PressWhenThere("Back"));
    ASSERT_TRUE(NextRoundReady(game));
    EXPECT_EQ(game.LoadedScenes().back(), "level_02");
    EXPECT_FALSE(game.Shown("VersusBoard"));
    EXPECT_EQ(ReadJsonFile(game.data.File("save.chop"))["PVPLevel"], 1) << "leaving unplayed opens nothing";
}

TEST(VersusFlowTest, BehindTwoOpponentsTheResultSaysThirdAndPaysAsALandedRound) {
    BootedGame game;
    ASSERT_TRUE(game.runtime().RunUntil([&] { return game.gameReady == 1; }, 10.0));
    game.runtime().RunFor(0.6);
    ASSERT_TRUE(game.PressWhenThere("Versus"));
    ASSERT_TRUE(NextRoundReady(game));
    game.runtime().RunFor(0.6);
    ASSERT_TRUE(game.PressWhenThere("Play"));
    GamePlayController* round = GamePlayController::I();
    round->BreakBone(TypeBone::Skull, {}, {}, {});
    // Taken before the win, as the amount that Take is expected to pay.
    const int32_t collected = round->MoneyCollect();
    // Two opponents break two skulls each.
    std::vector<PvpNpcController*> npcs = game.runtime().GetWorld().FindAllActive<PvpNpcController>();
    // Also guards the indexing below, which uses the first two opponents.
    ASSERT_GE(npcs.size(), 6u);
    for (int i = 0; i < 2; ++i) {
        // Two skulls for each of these two against the player's one make the order 2, 2, 1, with
        // the other opponents at 0: the player is third of seven.
        round->NpcScoreTracker()->HandleBoneBroken(*npcs[i], TypeBone::Skull);
        round->NpcScoreTracker()->HandleBoneBroken(*npcs[i], TypeBone::Skull);
    }
    // The balance before the win, so that the difference after Take is the pay of this round
    // alone.
    const int64_t before = GameMaster::I()->MONEY();
    game.runtime().GetWorld().FindFirstActive<GameCheat>()->OnCheatWin();
    game.runtime().RunFor(0.6);
    EXPECT_EQ(ResultTitle(game), "3RD OF 7");
    // Row2 is the third row, and its printed place has to agree with the title.
    EXPECT_EQ(TextOf(game, "Row2").rfind("3. YOU  ", 0), 0u) << TextOf(game, "Row2");
    ASSERT_TRUE(game.PressWhenThere("Take"));
    game.runtime().RunFor(1.5);
    EXPECT_EQ(GameMaster::I()->MONEY() - before, collected) << "the place changes the title, not the pay";

    // The next round is a normal one, and a won normal round is a win again.
    ASSERT_TRUE(game.PressWhenThere("Next"));
    ASSERT_TRUE(NextRoundReady(game));
    EXPECT_FALSE(GamePlayController::I()->IsLevelPVP());
    game.runtime().RunFor(0.6);
    ASSERT_TRUE(game.PressWhenThere("Play"));
    game.runtime().GetWorld().FindFirstActive<GameCheat>()->OnCheatWin();
    game.runtime().RunFor(0.6);
    EXPECT_EQ(ResultTitle(game), "YOU WIN!");
    EXPECT_TRUE(game.Shown("Breaks"));
    EXPECT_FALSE(game.Shown("Row0"));
}

std::vector<nlohmann::json> Lines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::stringstream stream(out);
    for (std::string line; std::getline(stream, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(VersusFlowTest, TheBotPlaysEveryThirdRoundAsVersusThroughThreeLevelsAndOpponentsScoreInEach) {
    TempDir data;
    ProgramResult run =
        RunProgram("--headless --seed 6 --data-dir '" + data.path + "' --autoplay 9 --versus 3");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<nlohmann::json> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 9u);
    // Collects the distinct versus levels, so a level played twice would leave the set short.
    std::set<int> versusLevels;
    for (const nlohmann::json& line : lines) {
        SCOPED_TRACE(line.dump());
        EXPECT_EQ(line["result"], "GameWin");
        // Among nine consecutive rounds three have a number divisible by 3, one for each versus
        // level expected below.
        bool versus = line["round"].get<int>() % 3 == 0;
        // Works both ways: a normal round reported as versus fails too.
        EXPECT_EQ(line["type"] == "Versus", versus);
        if (!versus) continue;
        versusLevels.insert(line["level"].get<int>());
        ASSERT_GE(line["npcScores"].size(), 4u);
        // The sum is tested, so single opponents may end with 0 as long as one of them scored.
        int total = 0;
        for (const auto& [name, score] : line["npcScores"].items()) total += score.get<int>();
        EXPECT_GT(total, 0);
        EXPECT_TRUE(line.contains("mostBroken"));
    }
    EXPECT_EQ(versusLevels, (std::set<int>{0, 1, 2}));
    nlohmann::json save = ReadJsonFile(data.File("save.chop"));
    // All nine wins advance Level, but only the three versus wins advance PVPLevel.
    EXPECT_EQ(save["Level"], 9);
    EXPECT_EQ(save["PVPLevel"], 3);
}

TEST(VersusFlowTest, VersusWithoutTheBotIsRefused) {
    ProgramResult run = RunProgram("--headless --versus 3 --run-seconds 1");
    // The options are refused with exit code 2 and a message that names what is needed.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--versus: it needs --autoplay N"), std::string::npos) << run.err;
}

}  // namespace
