/*
 * Plays a round with a chosen number of bone breaks from a chosen saved rank and score, opens the
 * leaderboard, and checks the rows, the list offsets and the saved result. Each break is worth one
 * place and one point: rank 1000 with score 40 and three breaks ends at rank 997 with score 43.
 * Rows the player has passed are found in the lower list, those still ahead in the upper one. The
 * fixture runs the whole sequence while it is built, so a test starts from the finished scroll.
 */
#include "fixtures/BootedGame.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/progression/DataManager.h"
#include "game/ui/PanelLeaderBoard.h"
#include "game/ui/UIItemRank.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

struct Shown {
    int rank;
    int score;
};

// The leaderboard opened after a round with `breaks` bone breaks, from a saved rank and score.
struct Board {
    // The order matters: the rank is planted after the boot, the breaks are made once the round is
    // running, and the panel opens last, when the number of breaks is final.
    Board(int rank, int score, int breaks) {
        game.runtime().RunFor(7.0);
        DataManager::I()->SaveData().PlayerRank = PlayerRank{rank, score};
        GameMaster::I()->StartGame();
        game.runtime().RunFor(0.6);
        // Breaking the same bone repeatedly is enough, because each break counts, not each
        // distinct bone.
        for (int i = 0; i < breaks; ++i) GamePlayController::I()->BreakBone(TypeBone::Skull, {}, {}, {});
        UIManager::I()->Show<PanelLeaderBoard>();
        board = UIManager::I()->GetPanel<PanelLeaderBoard>();
        game.runtime().RunFor(1.2);  // the scroll has ended
    }
    // Rows of a list, top to bottom as first laid out.
    static std::vector<Shown> Rows(eng::RectTransform& list) {
        std::vector<Shown> rows;
        for (eng::Transform* child : list.GetTransform().Children()) {
            UIItemRank* row = child->Owner().GetComponent<UIItemRank>();
            rows.push_back({std::stoi(row->_tmpRank->text), std::stoi(row->_tmpScore->text)});
        }
        return rows;
    }
    std::vector<Shown> Above() { return Rows(*board->parent); }
    std::vector<Shown> Below() { return Rows(*board->parent_below); }
    float ListY(eng::RectTransform& list) { return list.GetTransform().LocalPosition().y; }
    // Parses the file on disk instead of asking DataManager, which proves that the result was
    // really written.
    nlohmann::json SavedRank() {
        std::ifstream file(game.data.File("save.chop"));
        return nlohmann::json::parse(file)["PlayerRank"];
    }

    BootedGame game;
    PanelLeaderBoard* board = nullptr;
};

std::vector<int> Ranks(const std::vector<Shown>& rows) {
    std::vector<int> ranks;
    for (const Shown& row : rows) ranks.push_back(row.rank);
    return ranks;
}

// An arithmetic run of n values: Count(996, -1, 46) gives 996 down to 951.
std::vector<int> Count(int from, int step, int n) {
    std::vector<int> values;
    for (int i = 0; i < n; ++i) values.push_back(from + step * i);
    return values;
}

TEST(PanelLeaderBoardTest, ThePlayerClimbsOnePlacePerBreakPastRowsThatScoreJustBelow) {
    // Climbing from 1000 to 997 pushes the holders of 999, 998 and 997 down one place each, so the
    // passed rows read 1000, 999, 998.
    Board b(1000, 40, 3);
    // Overtaken rows 1000, 999, 998, then the rows below 1001..1010.
    std::vector<int> below = {1000, 999, 998};
    for (int rank : Count(1001, 1, 10)) below.push_back(rank);
    EXPECT_EQ(Ranks(b.Below()), below);
    EXPECT_EQ(Ranks(b.Above()), Count(996, -1, 46)) << "i = 4..49";
    // Scores fall from the player's 43 going down the ranks, and rise from it going up.
    int last = 43;
    std::vector<Shown> byRank = b.Below();
    // The lower list starts 1000, 999, 998, 1001, so it has to be sorted before neighbouring
    // scores can be compared. Each step down may then lose at most one point.
    std::sort(byRank.begin(), byRank.end(), [](const Shown& a, const Shown& c) { return a.rank < c.rank; });
    for (const Shown& row : byRank) {
        EXPECT_LE(row.score, last) << row.rank;
        EXPECT_GE(row.score, last - 1) << row.rank;
        last = row.score;
    }
    last = 43;
    for (const Shown& row : b.Above()) {
        EXPECT_GE(row.score, last) << row.rank;
        EXPECT_LE(row.score, last + 4) << row.rank;
        last = row.score;
    }
    // Rows are 110 apart. The upper list has moved three rows, one per break, and the lower list
    // one row more, which is 440.
    EXPECT_FLOAT_EQ(b.ListY(*b.board->parent), -330.0f);
    EXPECT_FLOAT_EQ(b.ListY(*b.board->parent_below), -440.0f);
    EXPECT_EQ(b.SavedRank(), (nlohmann::json{{"rank", 997}, {"score", 43}}));
    EXPECT_EQ(b.board->itemPlayer->_tmpRank->text, "997");
    EXPECT_EQ(b.board->itemPlayer->_tmpScore->text, "43");
}

// With no breaks the upper list stays at 0 and the lower one sits a single row down, at -110. A
// player score of 0 forces all ten rows below to 0 as well.
TEST(PanelLeaderBoardTest, NoBreaksOvertakeNobodyAndScoresBelowNeverGoUnderZero) {
    Board b(1000, 0, 0);
    EXPECT_EQ(Ranks(b.Below()), Count(1001, 1, 10));
    EXPECT_EQ(Ranks(b.Above()), Count(999, -1, 49));
    for (const Shown& row : b.Below()) EXPECT_EQ(row.score, 0) << row.rank;
    EXPECT_FLOAT_EQ(b.ListY(*b.board->parent), 0.0f);
    EXPECT_FLOAT_EQ(b.ListY(*b.board->parent_below), -110.0f);
    EXPECT_EQ(b.SavedRank(), (nlohmann::json{{"rank", 1000}, {"score", 0}}));
}

TEST(PanelLeaderBoardTest, MoreBreaksThanRowsOvertakesEveryRowAndStillCountsEveryBreak) {
    // Only 49 rows can be passed, yet rank and score count all 60 breaks: 1000 - 60 = 940 and 5 +
    // 60 = 65. The lower list's offset also uses the full number, 61 rows of 110.
    Board b(1000, 5, 60);
    EXPECT_TRUE(b.Above().empty());
    EXPECT_EQ(b.Below().size(), 49u + 10u);
    EXPECT_FLOAT_EQ(b.ListY(*b.board->parent), 0.0f) << "no row at i = 60 to stop at";
    EXPECT_FLOAT_EQ(b.ListY(*b.board->parent_below), -61.0f * 110.0f);
    EXPECT_EQ(b.SavedRank(), (nlohmann::json{{"rank", 940}, {"score", 65}}));
    for (const Shown& row : b.Below()) EXPECT_GE(row.score, 0);
}

TEST(PanelLeaderBoardTest, AfterTheScrollTheRowsSitInRankOrderAroundThePlayer) {
    Board b(1000, 40, 3);
    // After the scroll the nearest overtaken row sits one row under the player, the next row above
    // sits one row over it.
    eng::Transform& player = b.board->itemPlayer->GetTransform();
    // Positions are in world units, so the 110 row height is multiplied by the list's world scale
    // before comparing.
    auto y = [&](eng::Transform& row) { return row.Position().y - player.Position().y; };
    const float scale = b.board->parent->GetTransform().LossyScale().y;
    EXPECT_NEAR(y(*b.board->parent_below->GetTransform().GetChild(2)), -110.0f * scale, 1.0f) << "rank 998";
    // Ranks 998, 999 and 1000 lie between the player and this row, which puts it four rows down: 4
    // * 110 = 440.
    EXPECT_NEAR(y(*b.board->parent_below->GetTransform().GetChild(3)), -440.0f * scale, 1.0f) << "rank 1001";
    EXPECT_NEAR(y(*b.board->parent->GetTransform().GetChild(0)), 110.0f * scale, 1.0f) << "rank 996";
}

TEST(PanelLeaderBoardTest, NextPressedTwiceReloadsOnce) {
    Board b(1000, 0, 2);
    eng::Button* next = eng::UiQuery::FindButton("Next");
    ASSERT_NE(next, nullptr);
    eng::UiQuery::Click(*next);
    b.game.runtime().RunFrames(3);
    // Calls the handler directly, so a disabled or covered button cannot be what stops the second
    // reload.
    b.board->Next_OnClick();
    b.game.runtime().RunFor(2.0);
    EXPECT_EQ(b.game.gameReady, 2);
}

}  // namespace
