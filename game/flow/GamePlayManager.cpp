#include "game/flow/GamePlayManager.h"

#include "engine/core/Prefs.h"
#include "engine/core/WallClock.h"
#include "engine/routine/Tweens.h"
#include "game/audio/EffectManager.h"
#include "game/audio/SoundManager.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/flow/InterruptionQueue.h"
#include "game/progression/DayRule.h"
#include "game/progression/PanelDailyReward.h"
#include "game/services/VarloBridge.h"
#include "game/support/VoidEventChannelSO.h"
#include "game/ui/PanelGameWin.h"
#include "game/ui/PanelGameWinBonus.h"
#include "game/ui/PanelHome.h"
#include "game/ui/PanelHomeBonus.h"
#include "game/ui/PanelInGame.h"
#include "game/ui/PanelRateUs.h"
#include "game/ui/UIManager.h"

#include <memory>
#include <string>

namespace {

// Rated either way, from the prompt of a round or from the settings: never asked again.
bool HasRated() { return eng::Prefs::GetInt("IS_RATE", 0) != 0 || eng::Prefs::GetInt("HasRated", 0) != 0; }

// The interstitial the bridge shows at a reload when its cadence allows, unless this way between
// rounds already had its interruption: then it waits for the next reload.
void ShowInterstitial() {
    VarloBridge* bridge = VarloBridge::instance.Get();
    if (!bridge) return;
    InterruptionQueue* queue = InterruptionQueue::Current();
    if (queue && !queue->Ask(InterruptionQueue::Kind::Interstitial)) return;
    // The bridge closes at once what it does not show (not loaded, too soon after the last one).
    auto closedAtOnce = std::make_shared<bool>(false);
    bridge->ShowInterstitial([closedAtOnce] { *closedAtOnce = true; });
    if (*closedAtOnce && queue) queue->Release(InterruptionQueue::Kind::Interstitial);
}

}  // namespace

void GamePlayManager::Init() {
    GamePlayController* controller = GamePlayController::I();
    if (controller) controller->Init();
    UIManager* ui = UIManager::I();
    if (!ui) return;
    const bool bonus = controller && controller->IsLevelBonus();
    if (bonus) {
        ui->Show<PanelHomeBonus>();
        ui->Hide<PanelHome>();
    } else {
        ui->Show<PanelHome>();
        ui->Hide<PanelHomeBonus>();
    }
    InterruptionQueue* queue = InterruptionQueue::Current();
    auto ask = [queue](InterruptionQueue::Kind kind) { return !queue || queue->Ask(kind); };
    // Today's reward, when it is still open, greets the player once per day of play.
    PanelDailyReward* daily = ui->GetPanel<PanelDailyReward>();
    const std::string today = DayRule::Format(eng::WallClock::CurrentNow()).substr(0, 10);
    if (!bonus && daily && daily->IsOpen() && (!queue || queue->FirstTimeOn(today)) &&
        ask(InterruptionQueue::Kind::DailyReward))
        ui->Show<PanelDailyReward>();
    // Levels 4, 8, 12, ... (shown as 5, 9, 13) until the player has rated; put off to a later
    // round when this way already had its interruption.
    const int32_t level = GameMaster::I() ? GameMaster::I()->LEVEL() : 0;
    const bool due = (level != 0 && (level & 3) == 0) || (queue && queue->IsOwed(InterruptionQueue::Kind::RateUs));
    if (HasRated()) {
        if (queue) queue->Drop(InterruptionQueue::Kind::RateUs);
    } else if (due && ask(InterruptionQueue::Kind::RateUs)) {
        ui->Show<PanelRateUs>();
    }
}

void GamePlayManager::Active() {
    EventManager::PlayGame();
    if (InterruptionQueue* queue = InterruptionQueue::Current()) queue->NextWay();
    if (GamePlayController* controller = GamePlayController::I()) controller->Active();
    if (UIManager* ui = UIManager::I()) {
        ui->Hide<PanelHome>();
        ui->Hide<PanelHomeBonus>();
        // The calendar that greeted the lobby does not stay over the round.
        ui->Hide<PanelDailyReward>();
        ui->Show<PanelInGame>();
    }
}

// Announces the end on two routes, first the authored channel asset and then the static hub; a
// listener subscribed to both is called twice.
void GamePlayManager::RaiseGameEnd() {
    if (_onGameEnd && _onGameEnd->HasSubscribers()) _onGameEnd->RaiseEvent();
    if (!EventManager::OnGameEnd.Empty()) EventManager::OnGameEnd.Invoke();
}

void GamePlayManager::GameWin() {
    // The end is announced before the result screen opens, so listeners have finished their direct
    // work by then.
    RaiseGameEnd();
    UIManager* ui = UIManager::I();
    GamePlayController* controller = GamePlayController::I();
    if (ui) {
        if (controller && controller->IsLevelBonus())
            ui->Show<PanelGameWinBonus>();
        else
            ui->Show<PanelGameWin>();
    }
    if (SoundManager* sound = SoundManager::I()) _audioKeyWin = sound->PlaySFX(TypeSound::SFX_Win);
}

// A loss only announces the end; no result screen is opened and no jingle played here.
void GamePlayManager::GameOver() { RaiseGameEnd(); }

void GamePlayManager::ReloadGame() {
    // The pooled effects outlive the reload: hide them so none is left showing in the next round.
    if (EffectManager* effects = EffectManager::I()) effects->HideEffectAll();
    if (SoundManager* sound = SoundManager::I()) sound->StopSFX(_audioKeyWin);
    // The reload does not wait for the advertisement: it goes on at once.
    ShowInterstitial();
    if (_onGameReload) _onGameReload->RaiseEvent();
}

void GamePlayManager::ReloadToPVPMode() {
    if (EffectManager* effects = EffectManager::I()) effects->HideEffectAll();
    if (SoundManager* sound = SoundManager::I()) sound->StopSFX(_audioKeyWin);
    ShowInterstitial();
    if (_onGameReloadToPVP) _onGameReloadToPVP->RaiseEvent();
}

void GamePlayManager::OnDisable() { eng::Tweens::KillAll(); }
