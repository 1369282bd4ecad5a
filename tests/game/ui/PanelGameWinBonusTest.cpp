/*
 * Plays the bonus level to its win screen and checks what the wheel shows, what the two buttons
 * pay and that the level reloads once. BonusRound prepares a save at level 4, boots from it and
 * presses Play; a test then calls Win and works on the panel. Rewarded videos are replaced by a
 * function put in the panel's _showRewarded, which keeps or calls the callbacks it is given.
 * Payments are compared in memory and, in some tests, in the save file as well.
 */
#include "fixtures/BootedGame.h"

#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/levels/ArrowWheelBonus.h"
#include "game/levels/PlayerBonusLevel.h"
#include "game/progression/DataManager.h"
#include "game/support/AutoRotate.h"
#include "game/ui/PanelGameWinBonus.h"
#include "game/ui/UIManager.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Panels = std::vector<std::string>;

// The bonus level (saved level 4) started from its home screen, the doors having left 40 coins.
struct BonusRound {
    // The first game exists only to write the save and the prefs. It is destroyed at the end of
    // its block, before the second game opens the same directory.
    BonusRound() {
        {
            BootedGame first(data.path);
            first.runtime().RunFor(0.5);
            DataManager::I()->SaveData().Level = 4;
            DataManager::I()->Save();
            eng::Prefs::SetInt("IS_RATE", 1);  // keep the rate-us prompt out of the way
        }
        game = std::make_unique<BootedGame>(data.path);
        game->runtime().RunFor(7.0);
        Press("Play");
        game->runtime().RunFor(0.6);
        // The panel is fetched while the round is still being played, so that a test can set
        // _showRewarded before Win opens the screen.
        bonus = UIManager::I()->GetPanel<PanelGameWinBonus>();
    }
    // The runner reaches the finish with 40 coins.
    void Win() {
        // The coins are set before EndGame so that the win screen already finds 40 when it opens.
        GamePlayController::I()->SetMoneyCollect(40);
        GamePlayController::I()->GetPlayerBonusLevel()->EndGame();
        game->runtime().RunFrames(2);
    }
    void Press(const char* name) {
        eng::Button* button = eng::UiQuery::FindButton(name);
        ASSERT_NE(button, nullptr) << name;
        eng::UiQuery::Click(*button);
        game->runtime().RunFrames(3);
    }
    // Stops the wheel with sector `sector` centred under the arrow; the arrow reads it at the end of
    // the frame and the caption follows in the next.
    void StopWheelAt(int sector) {
        // The rotation is switched off first, or it would turn the wheel away from the angle set
        // here. Eight sectors take 45 degrees each and the half centres one under the arrow:
        // sector 6 gives -45 * 6.5 = -292.5 degrees.
        bonus->_wheelRotate->SetEnabled(false);
        const float degrees = -45.0f * (static_cast<float>(sector) + 0.5f);
        bonus->_wheelRotate->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
        game->runtime().RunFrames(2);
    }
    int Arrow() { return bonus->_arrowWheelBonus->CurrentValue; }
    // Reads the balance from the file on disk, so a match shows that the payment was saved and not
    // just added in memory.
    int64_t Gem() {
        std::ifstream file(data.File("save.chop"));
        return nlohmann::json::parse(file)["Gem"];
    }
    // Declared before game so that it is destroyed after it: the directory outlives the game that
    // uses it.
    TempDir data;
    std::unique_ptr<BootedGame> game;
    PanelGameWinBonus* bonus = nullptr;
};

TEST(PanelGameWinBonusTest, TheCaptionFollowsTheSectorTheArrowReads) {
    BonusRound round;
    round.Win();
    ASSERT_EQ(UIManager::I()->ActivePanelNames(), (Panels{"PanelInGame", "PanelGameWinBonus"}));
    EXPECT_EQ(round.bonus->_tmpMoneyBonus->text, "+40");
    EXPECT_EQ(round.bonus->_tmpNoThanks->text, "TAKE $40");
    // The wheel's sectors, counter-clockwise from the top: x2 x3 x5 x2 x4 x3 x10 x2.
    const std::pair<int, int> cases[] = {{0, 2}, {1, 3}, {6, 10}, {7, 2}, {4, 4}, {2, 5}};
    for (const auto& [sector, value] : cases) {
        round.StopWheelAt(sector);
        EXPECT_EQ(round.Arrow(), value) << sector;
        EXPECT_EQ(round.bonus->_tmpWinBonus->text, "$" + std::to_string(40 * value)) << sector;
    }
}

TEST(PanelGameWinBonusTest, ThePressStopsTheWheelAndTheRewardPaysTheValueShownThenReloadsOnce) {
    BonusRound round;
    Action earned;
    // Keeps the earned callback instead of calling it, which leaves the video playing until the
    // test decides that it has ended.
    round.bonus->_showRewarded = [&](Action onEarned, Action) { earned = std::move(onEarned); };
    round.Win();
    round.StopWheelAt(6);  // x10
    // StopWheelAt left the rotation off. It is switched on again so that the press has a turning
    // wheel to stop.
    round.bonus->_wheelRotate->SetEnabled(true);
    const int64_t before = GameMaster::I()->MONEY();
    round.Press("Multiply");
    EXPECT_FALSE(round.bonus->_wheelRotate->Enabled()) << "stopped at the press";
    EXPECT_EQ(round.bonus->_tmpWinBonus->text, "$400");
    round.Press("Multiply");
    ASSERT_TRUE(earned);
    // Whatever the arrow reads by the time the video ends, the x10 shown at the press is paid.
    round.StopWheelAt(1);
    round.game->runtime().RunFrames(2);
    EXPECT_EQ(round.bonus->_tmpWinBonus->text, "$400") << "held under the video";
    earned();
    EXPECT_FALSE(round.bonus->_wheelRotate->Enabled());
    EXPECT_EQ(GameMaster::I()->MONEY(), before + 400);
    EXPECT_EQ(round.Gem(), before + 400);
    round.game->runtime().RunFor(2.0);
    EXPECT_EQ(round.game->gameReady, 2) << "one reload";
}

TEST(PanelGameWinBonusTest, TakePressedTwicePaysOnceAndReloadsOnce) {
    BonusRound round;
    round.Win();
    const int64_t before = GameMaster::I()->MONEY();
    EXPECT_EQ(eng::UiQuery::FindButton("Multiply"), nullptr) << "no videos with the ads off: no offer";
    round.game->runtime().RunFor(2.1);
    round.Press("Take");
    // The handlers are called directly, so it is the panel itself and not a missing button that
    // has to refuse the second payment.
    round.bonus->NoThanks_OnClick();
    round.bonus->CollectBonus_OnClick();
    EXPECT_EQ(GameMaster::I()->MONEY(), before + 40);
    round.game->runtime().RunFor(2.0);
    EXPECT_EQ(round.game->gameReady, 2);
    EXPECT_EQ(round.Gem(), before + 40);
}

TEST(PanelGameWinBonusTest, AVideoThatCannotBeShownFreesTheButtonsAgain) {
    BonusRound round;
    // The failure arrives inside the call that asks for the video, so the panel must cope with an
    // answer before that call returns.
    round.bonus->_showRewarded = [](Action, Action onFailed) { onFailed(); };
    round.Win();
    const int64_t before = GameMaster::I()->MONEY();
    round.Press("Multiply");
    EXPECT_FALSE(round.bonus->IsLoadingNextLevel());
    EXPECT_EQ(GameMaster::I()->MONEY(), before);
    round.game->runtime().RunFor(2.1);
    round.Press("Take");
    EXPECT_EQ(GameMaster::I()->MONEY(), before + 40);
}

}  // namespace
