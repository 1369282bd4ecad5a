#include "fixtures/BootedGame.h"

#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "game/flow/GameCheat.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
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
        bonus = UIManager::I()->GetPanel<PanelGameWinBonus>();
    }
    void Win() {
        GamePlayController::I()->SetMoneyCollect(40);
        game->runtime().GetWorld().FindFirstActive<GameCheat>()->OnCheatWin();
        game->runtime().RunFrames(2);
    }
    void Press(const char* name) {
        eng::Button* button = eng::UiQuery::FindButton(name);
        ASSERT_NE(button, nullptr) << name;
        eng::UiQuery::Click(*button);
        game->runtime().RunFrames(3);
    }
    // Stops the wheel at `degrees` about its axis.
    void TurnWheelTo(float degrees) {
        bonus->_wheelRotate->SetEnabled(false);
        bonus->_wheelRotate->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
        game->runtime().RunFrames(1);
    }
    int64_t Gem() {
        std::ifstream file(data.File("save.chop"));
        return nlohmann::json::parse(file)["Gem"];
    }
    TempDir data;
    std::unique_ptr<BootedGame> game;
    PanelGameWinBonus* bonus = nullptr;
};

TEST(PanelGameWinBonusTest, ArrowReadsTheSectorUnderItAndTheCaptionFollows) {
    BonusRound round;
    round.Win();
    ASSERT_EQ(UIManager::I()->ActivePanelNames(), (Panels{"PanelInGame", "PanelGameWinBonus"}));
    EXPECT_EQ(round.bonus->_tmpMoneyBonus->text, "+40");
    EXPECT_EQ(round.bonus->_tmpNoThanks->text, "TAKE $40");
    const std::vector<int>& values = round.bonus->_wheelValues;
    ASSERT_EQ(values.size(), 8u);  // 45 degrees a sector
    // A wheel turned clockwise by d brings its sector at d counter-clockwise under the arrow.
    const std::pair<float, size_t> cases[] = {
        {-10.0f, 0}, {-50.0f, 1}, {-275.0f, 6}, {10.0f, 7}, {100.0f, 5}};
    for (const auto& [degrees, sector] : cases) {
        round.TurnWheelTo(degrees);
        EXPECT_EQ(round.bonus->CurrentValue(), values[sector]) << degrees;
        EXPECT_EQ(round.bonus->_tmpWinBonus->text, "$" + std::to_string(40 * values[sector])) << degrees;
    }
}

TEST(PanelGameWinBonusTest, RewardStopsTheWheelAndPaysTheCoinsTimesItsValueThenReloadsOnce) {
    BonusRound round;
    Action earned;
    round.bonus->_showRewarded = [&](Action onEarned, Action) { earned = std::move(onEarned); };
    round.Win();
    round.TurnWheelTo(-275.0f);  // the x10 sector
    round.bonus->_wheelRotate->SetEnabled(true);
    const int64_t before = GameMaster::I()->MONEY();
    round.Press("Multiply");
    round.Press("Multiply");
    ASSERT_TRUE(earned);
    // The wheel has moved on to the x3 sector by the time the video ends: that is what is paid.
    round.bonus->_wheelRotate->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -50.0f});
    earned();
    EXPECT_FALSE(round.bonus->_wheelRotate->Enabled());
    EXPECT_EQ(GameMaster::I()->MONEY(), before + 120);
    EXPECT_EQ(round.Gem(), before + 120);
    round.game->runtime().RunFor(2.0);
    EXPECT_EQ(round.game->gameReady, 2) << "one reload";
}

TEST(PanelGameWinBonusTest, TakePressedTwicePaysOnceAndReloadsOnce) {
    BonusRound round;
    round.Win();
    const int64_t before = GameMaster::I()->MONEY();
    EXPECT_EQ(eng::UiQuery::FindButton("Multiply"), nullptr) << "no video service: no multiply offer";
    round.game->runtime().RunFor(2.1);
    round.Press("Take");
    round.bonus->NoThanks_OnClick();
    round.bonus->CollectBonus_OnClick();
    EXPECT_EQ(GameMaster::I()->MONEY(), before + 40);
    round.game->runtime().RunFor(2.0);
    EXPECT_EQ(round.game->gameReady, 2);
    EXPECT_EQ(round.Gem(), before + 40);
}

TEST(PanelGameWinBonusTest, AVideoThatCannotBeShownFreesTheButtonsAgain) {
    BonusRound round;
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
