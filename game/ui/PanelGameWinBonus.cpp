#include "game/ui/PanelGameWinBonus.h"

#include "engine/core/SaturatingMath.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/levels/ArrowWheelBonus.h"
#include "game/progression/PanelBestDeal.h"
#include "game/services/VarloBridge.h"
#include "game/support/AutoRotate.h"

#include <string>

namespace {

int MoneyCollect() {
    GamePlayController* controller = GamePlayController::I();
    return controller ? controller->MoneyCollect() : 0;
}

}  // namespace

void PanelGameWinBonus::ActiveMe(Action callBack) {
    PanelBase::ActiveMe(std::move(callBack));
    _isLoadingNextLevel = false;
    const std::string money = std::to_string(MoneyCollect());
    if (_tmpMoneyBonus) _tmpMoneyBonus->text = "+" + money;
    if (_tmpNoThanks) _tmpNoThanks->text = "TAKE $" + money;

    // With no videos at all (ads off) there is no multiply offer, only the plain take.
    if (_btn_CollectBonus) _btn_CollectBonus->SetActive(static_cast<bool>(_showRewarded));
    // The plain take is held back a moment so the wheel offer is seen first.
    HideFor(_btn_NoThanks, 2.0f);
}

void PanelGameWinBonus::OnUpdate() {
    if (_isCollectBonus) return;
    if (_tmpWinBonus)
        _tmpWinBonus->text = "$" + std::to_string(eng::MultiplySaturated(Multiplier(), MoneyCollect()));
}

int PanelGameWinBonus::Multiplier() const { return _arrowWheelBonus ? _arrowWheelBonus->CurrentValue : 1; }

void PanelGameWinBonus::CollectBonus_OnClick() {
    if (_isLoadingNextLevel) return;
    eng::Ref<PanelGameWinBonus> self(this);
    Action earned = [self] {
        if (self) self->OnRewardEarned();
    };
    // A video closed before its reward frees the buttons and turns the wheel again instead of
    // leaving the screen stuck.
    Action failed = [self] {
        if (!self) return;
        self->_isLoadingNextLevel = false;
        self->_isCollectBonus = false;
        if (self->_wheelRotate) self->_wheelRotate->SetEnabled(true);
    };
    if (!_showRewarded) return;
    // The wheel stops at the press: the amount the button shows then is the one paid.
    _isLoadingNextLevel = true;
    _isCollectBonus = true;
    if (_wheelRotate) _wheelRotate->SetEnabled(false);
    _frozenMultiplier = Multiplier();
    _showRewarded(std::move(earned), std::move(failed));
}

void PanelGameWinBonus::OnRewardEarned() {
    if (_wheelRotate) _wheelRotate->SetEnabled(false);
    Pay(eng::MultiplySaturated(MoneyCollect(), _frozenMultiplier));
    if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_VideoReward);
    if (VarloBridge* bridge = VarloBridge::instance.Get()) bridge->LogEvent("watch_get_bonus_coin");
}

void PanelGameWinBonus::NoThanks_OnClick() {
    if (_isLoadingNextLevel) return;
    _isLoadingNextLevel = true;
    Pay(MoneyCollect());
}

void PanelGameWinBonus::Pay(int64_t coins) {
    if (GameMaster* master = GameMaster::I()) {
        master->PayRoundCoins(coins);
        PanelBestDeal::OfferOrNextRound();
    }
}
