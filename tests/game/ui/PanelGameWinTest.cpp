/*
 * Covers the normal win screen from the bone tallies to the next round: the captions, the moving
 * marker that sets the multiplier, the Take and Multiply payments, and the leaderboard that
 * follows. WonRound is a booted game already in its first round, and its Win opens the panel.
 * Tests about videos hold Win back until they have put their own function in _showRewarded, then
 * play the end of the video by calling the stored callbacks. MarkerBar sets up the marker alone in
 * a small scene, where its zones and pace can be measured exactly.
 */
#include "fixtures/BootedGame.h"
#include "fixtures/TestScene.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "game/flow/GameCheat.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/player/GameConfig.h"
#include "game/ui/PanelGameWin.h"
#include "game/ui/PanelLeaderBoard.h"
#include "game/ui/UIManager.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Panels = std::vector<std::string>;

// Reads the save file from disk at each call, so the checks see what was stored and not the values
// in memory.
nlohmann::json SavedRecord(const BootedGame& game) { return ReadJsonFile(game.data.File("save.chop")); }

// A normal round started from the home screen; Win() breaks the given bones and wins it.
struct WonRound : BootedGame {
    // With playNow false the round is started but not won. The caller can then replace
    // _showRewarded before the panel opens; with the ads off and no replacement there is no
    // Multiply button.
    explicit WonRound(const std::vector<TypeBone>& breaks = {}, bool playNow = true) {
        runtime().RunFor(7.0);
        Press("Play");
        runtime().RunFor(0.6);
        win = UIManager::I()->GetPanel<PanelGameWin>();
        if (playNow) Win(breaks);
    }
    void Win(const std::vector<TypeBone>& breaks = {}) {
        // The bones are broken before the cheat ends the round, so their coins and tallies are in
        // place when the panel opens.
        for (TypeBone bone : breaks) GamePlayController::I()->BreakBone(bone, {}, {}, {});
        runtime().GetWorld().FindFirstActive<GameCheat>()->OnCheatWin();
        runtime().RunFrames(2);
    }
    // Hides the Press of BootedGame, which reports a missing button through its result; this one
    // fails the test instead. The constructor uses it too.
    void Press(const char* name) {
        eng::Button* button = eng::UiQuery::FindButton(name);
        ASSERT_NE(button, nullptr) << name;
        eng::UiQuery::Click(*button);
        runtime().RunFrames(3);
    }
    // Counts the bone images that are exactly pure green, the colour of a broken bone. An intact
    // bone keeps another colour and is left out.
    int Green() const {
        int count = 0;
        for (const auto& [bone, image] : win->_typeBoneImageDictionary)
            if (image->color == glm::vec4(0, 1, 0, 1)) ++count;
        return count;
    }
    PanelGameWin* win = nullptr;
};

// Adds the price of every entry, repeats included: a bone broken twice pays twice, although the
// tallies and green images count it once.
int Paid(const std::vector<TypeBone>& breaks) {
    int total = 0;
    for (TypeBone bone : breaks) total += GameConfig::I()->GetMoneyByBone(bone);
    return total;
}

TEST(PanelGameWinTest, TalliesCountEachBrokenBoneOnceAndTheTakeCaptionShowsTheCoins) {
    using B = TypeBone;
    struct Case {
        std::vector<TypeBone> breaks;
        const char* skull;
        const char* ribs;
        const char* pelvic;
        const char* hand;
        const char* leg;
        int green;
    };
    // In the second case Hand_Left_1 appears twice, so three breaks give a hand tally of x1 and
    // two green images. In the third, ten breaks with one repeated leg give nine: one ribs, one
    // pelvic, three hand parts and four leg parts.
    const Case cases[] = {
        {{}, "x0", "x0", "x0", "x0", "x0", 0},
        {{B::Hand_Left_1, B::Hand_Left_1, B::Skull}, "x1", "x0", "x0", "x1", "x0", 2},
        {{B::Ribs, B::Pelvic, B::Hand_Left_2, B::Hand_Right_1, B::Hand_Right_2, B::Leg_Left_1, B::Leg_Left_2,
          B::Leg_Right_1, B::Leg_Right_2, B::Leg_Right_2},
         "x0",
         "x1",
         "x1",
         "x3",
         "x4",
         9},
    };
    for (const Case& c : cases) {
        WonRound round(c.breaks);
        SCOPED_TRACE(c.breaks.size());
        ASSERT_EQ(UIManager::I()->ActivePanelNames(), (Panels{"PanelInGame", "PanelGameWin"}));
        EXPECT_EQ(round.win->_tmpSkull->text, c.skull);
        EXPECT_EQ(round.win->_tmpRibs->text, c.ribs);
        EXPECT_EQ(round.win->_tmpPelvic->text, c.pelvic);
        EXPECT_EQ(round.win->_tmpHand->text, c.hand);
        EXPECT_EQ(round.win->_tmpLeg->text, c.leg);
        EXPECT_EQ(round.Green(), c.green);
        EXPECT_EQ(GamePlayController::I()->MoneyCollect(), Paid(c.breaks));
        EXPECT_EQ(round.win->_tmpNoThanks->text, "TAKE $" + std::to_string(Paid(c.breaks)));
    }
}

TEST(PanelGameWinTest, TakeAppearsAfterTwoSecondsAndPaysTheCoinsOnce) {
    WonRound round({TypeBone::Skull, TypeBone::Ribs});
    const int64_t before = GameMaster::I()->MONEY();
    EXPECT_EQ(eng::UiQuery::FindButton("Take"), nullptr) << "held back at first";
    EXPECT_EQ(eng::UiQuery::FindButton("Multiply"), nullptr) << "no videos with the ads off: no offer";
    // Take appears after two seconds, and both presses must find the button. The second changes
    // nothing, since the coins are already paid.
    round.runtime().RunFor(2.1);
    round.Press("Take");
    round.Press("Take");
    round.runtime().RunFor(0.5);
    EXPECT_EQ(GameMaster::I()->MONEY(), before + Paid({TypeBone::Skull, TypeBone::Ribs}));
    EXPECT_EQ(SavedRecord(round)["Gem"], before + Paid({TypeBone::Skull, TypeBone::Ribs}));
    EXPECT_EQ(UIManager::I()->ActivePanelNames(),
              (Panels{"PanelInGame", "PanelGameWin", "PanelLeaderBoard"}));
    EXPECT_EQ(SavedRecord(round)["PlayerRank"]["rank"], 998) << "the leaderboard opened once";
}

TEST(PanelGameWinTest, RewardPaysTheMultipliedAmountShownWhenItIsEarned) {
    WonRound round({}, false);
    Action earned;
    round.win->_showRewarded = [&](Action onEarned, Action) { earned = std::move(onEarned); };
    round.Win();
    // The coins are set after the panel has opened, and the multiplied caption still follows them
    // because it is refreshed while the marker is live.
    GamePlayController::I()->SetMoneyCollect(35);
    UICollectXRandom* marker = round.win->_uICollectXRandom.Get();
    marker->Stop();
    EXPECT_FALSE(marker->IsRun());
    // The edge itself belongs to the zone, so the caption becomes 35 * 3 = 105.
    marker->_objectMove->SetAnchoredPosition({marker->_rangleValueX3.y, 0.0f});  // the x3 zone's edge
    round.runtime().RunFrames(1);
    EXPECT_EQ(round.win->_tmpWinBonus->text, "$105");

    const int64_t before = GameMaster::I()->MONEY();
    round.Press("Multiply");
    ASSERT_TRUE(earned);
    EXPECT_EQ(GameMaster::I()->MONEY(), before) << "nothing until the video is watched";
    earned();
    // The marker moving on after the reward changes nothing.
    marker->_objectMove->SetAnchoredPosition({0.0f, 0.0f});
    round.runtime().RunFrames(2);
    round.win->NoThanks_OnClick();
    earned();  // a late second reward
    EXPECT_EQ(GameMaster::I()->MONEY(), before + 105);
    EXPECT_TRUE(round.win->IsCollectBonus());
    EXPECT_EQ(round.win->_tmpWinBonus->text, "$105");
    EXPECT_EQ(UIManager::I()->ActivePanelNames(),
              (Panels{"PanelInGame", "PanelGameWin", "PanelLeaderBoard"}));
}

TEST(PanelGameWinTest, ThePressStopsTheMarkerAndTheVideoPaysWhatTheButtonShowedThen) {
    WonRound round({}, false);
    Action earned, failed;
    // Both callbacks are kept, so the test can fail the first video and reward the second. A new
    // press replaces them with fresh ones.
    round.win->_showRewarded = [&](Action onEarned, Action onFailed) {
        earned = std::move(onEarned);
        failed = std::move(onFailed);
    };
    round.Win();
    GamePlayController::I()->SetMoneyCollect(35);
    UICollectXRandom* marker = round.win->_uICollectXRandom.Get();
    round.runtime().RunFor(0.37);  // somewhere along the sweep
    ASSERT_TRUE(marker->IsRun());

    round.Press("Multiply");
    EXPECT_FALSE(marker->IsRun());
    const std::string shown = round.win->_tmpWinBonus->text;
    // Compared exactly later on, without a tolerance, because a stopped marker must not move at
    // all.
    const float at = marker->_objectMove->AnchoredPosition().x;
    round.runtime().RunFor(1.5);  // the video plays
    EXPECT_EQ(marker->_objectMove->AnchoredPosition().x, at) << "the marker stays where it was pressed";
    EXPECT_EQ(round.win->_tmpWinBonus->text, shown);

    // A video cut short sets the marker going again; the next press freezes it anew.
    failed();
    round.runtime().RunFor(0.2);
    EXPECT_TRUE(marker->IsRun());
    EXPECT_NE(marker->_objectMove->AnchoredPosition().x, at);
    round.runtime().RunFor(0.25);
    const int64_t before = GameMaster::I()->MONEY();
    // The second press freezes the marker somewhere else, so the amount is not known beforehand.
    // The test compares the change in the balance with the caption read at this press.
    round.Press("Multiply");
    const std::string second = round.win->_tmpWinBonus->text;
    round.runtime().RunFor(1.0);
    earned();
    EXPECT_EQ("$" + std::to_string(GameMaster::I()->MONEY() - before), second);
}

TEST(PanelGameWinTest, AVideoThatFailsPaysNothingAndLeavesTakeUsable) {
    WonRound round({}, false);
    round.win->_showRewarded = [](Action, Action onFailed) { onFailed(); };
    round.Win();
    GamePlayController::I()->SetMoneyCollect(20);
    const int64_t before = GameMaster::I()->MONEY();
    round.runtime().RunFor(2.1);
    // The failed video comes first and Take second: if the failure left the panel locked, the 20
    // coins would never be paid.
    round.Press("Multiply");
    EXPECT_EQ(GameMaster::I()->MONEY(), before);
    round.Press("Take");
    EXPECT_EQ(GameMaster::I()->MONEY(), before + 20);
}

// A bare marker bar, to read its zones without the sweep moving it.
struct MarkerBar {
    // The sweep covers -400 to 400 in one second. Positions within 80 of the centre are worth x4,
    // those within 250 x3, and the rest x2.
    MarkerBar() {
        eng::SceneObject* bar = scene.Create("Bar");
        eng::RectTransform::Of(*bar).SetSizeDelta({800, 80});
        eng::SceneObject* needle = eng::SceneObject::Create("Needle", &bar->GetTransform());
        marker = bar->AddComponent<UICollectXRandom>();
        marker->_objectMove = &eng::RectTransform::Of(*needle);
        marker->_rangleMove = {-400.0f, 400.0f};
        marker->_timeMove = 1.0f;
        marker->_rangleValueX4 = {-80.0f, 80.0f};
        marker->_rangleValueX3 = {-250.0f, 250.0f};
    }
    // Places the marker and reads it at once, with no frame between, so the sweep cannot move it
    // away.
    int At(float x) {
        marker->_objectMove->SetAnchoredPosition({x, 0.0f});
        return marker->GetValue();
    }
    TestScene scene;
    UICollectXRandom* marker;
};

TEST(PanelGameWinTest, MarkerZonesAreInclusiveAndX4WinsWhereTheyOverlap) {
    MarkerBar bar;
    // Both zones contain 0 and 80, and x4 has to win there. At 80.5 only the x3 zone is left, and
    // 250.5 lies outside both.
    const std::pair<float, int> cases[] = {{0.0f, 4},    {-80.0f, 4}, {80.0f, 4},  {80.5f, 3},
                                           {-250.0f, 3}, {250.0f, 3}, {250.5f, 2}, {-400.0f, 2}};
    for (const auto& [x, value] : cases) EXPECT_EQ(bar.At(x), value) << x;
}

TEST(PanelGameWinTest, MarkerSweepsBackAndForthOverItsRangeAtAnEvenPace) {
    MarkerBar bar;
    bar.scene->RunFrames(1);
    EXPECT_TRUE(bar.marker->IsRun());
    // Half of the one-second sweep covers 400 of the 800 units, from -400 to 0. The tolerance of
    // 20 units is 0.025 s of movement, which leaves room for the frame already run.
    bar.scene->RunFor(0.5);
    EXPECT_NEAR(bar.marker->_objectMove->AnchoredPosition().x, 0.0f, 20.0f) << "linear: halfway at half time";
    bar.scene->RunFor(0.5);
    EXPECT_NEAR(bar.marker->_objectMove->AnchoredPosition().x, 400.0f, 20.0f);
    // Three quarters of the way back is 600 units, and 400 - 600 = -200.
    bar.scene->RunFor(0.75);
    EXPECT_NEAR(bar.marker->_objectMove->AnchoredPosition().x, -200.0f, 20.0f) << "and back again";
    bar.marker->Stop();
    float stopped = bar.marker->_objectMove->AnchoredPosition().x;
    bar.scene->RunFor(0.3);
    EXPECT_FLOAT_EQ(bar.marker->_objectMove->AnchoredPosition().x, stopped);
}

TEST(PanelGameWinTest, ARoundEndsThroughTakeLeaderboardAndNextIntoTheNextRound) {
    WonRound round({TypeBone::Skull, TypeBone::Leg_Left_1, TypeBone::Leg_Left_1});
    const int paid = Paid({TypeBone::Skull, TypeBone::Leg_Left_1, TypeBone::Leg_Left_1});
    round.runtime().RunFor(2.1);
    round.Press("Take");
    // Time for the leaderboard to open and offer its Next button.
    round.runtime().RunFor(1.2);
    ASSERT_NE(eng::UiQuery::FindButton("Next"), nullptr);
    round.Press("Next");
    // Pressed again before the reload has happened. A second reload would bring gameReady to 3.
    round.Press("Next");
    round.runtime().RunFor(2.0);
    EXPECT_EQ(round.gameReady, 2) << "one reload";
    EXPECT_EQ(GameMaster::I()->TypeStateGame(), TypeStateGame::Lobby);
    EXPECT_EQ(UIManager::I()->ActivePanelNames(), Panels{"PanelHome"});
    nlohmann::json saved = SavedRecord(round);
    EXPECT_EQ(saved["Level"], 1);
    // The whole balance equals this round's coins, since the game started from a fresh save with
    // nothing in it. The repeated leg is paid twice.
    EXPECT_EQ(saved["Gem"], paid);
    EXPECT_EQ(saved["PlayerRank"]["rank"], 997);
    EXPECT_EQ(saved["PlayerRank"]["score"], 3);
}

}  // namespace
