/*
 * Carries out the round steps GameMaster decides on, reaching the controller, screens, sound and
 * event channels in a fixed order. Each of those is looked up at the moment of use and skipped
 * when absent, so a scene lacking one still gets through the rest. The win jingle's key is the one
 * thing kept between steps: GameWin stores it and either reload uses it to stop the sound.
 */
#include "game/flow/GamePlayManager.h"

#include "engine/core/Prefs.h"
#include "engine/routine/Tweens.h"
#include "game/audio/EffectManager.h"
#include "game/audio/SoundManager.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/services/VarloBridge.h"
#include "game/support/VoidEventChannelSO.h"
#include "game/ui/PanelGameWin.h"
#include "game/ui/PanelGameWinBonus.h"
#include "game/ui/PanelHome.h"
#include "game/ui/PanelHomeBonus.h"
#include "game/ui/PanelInGame.h"
#include "game/ui/PanelRateUs.h"
#include "game/ui/UIManager.h"

void GamePlayManager::Init() {
    GamePlayController* controller = GamePlayController::I();
    // Has to come first: it works out IsLevelBonus, which chooses the home screen below.
    if (controller) controller->Init();
    if (UIManager* ui = UIManager::I()) {
        if (controller && controller->IsLevelBonus()) {
            ui->Show<PanelHomeBonus>();
            ui->Hide<PanelHome>();
        } else {
            ui->Show<PanelHome>();
            ui->Hide<PanelHomeBonus>();
        }
        // Levels 4, 8, 12, ... (shown as 5, 9, 13) until the player has rated.
        int32_t level = GameMaster::I() ? GameMaster::I()->LEVEL() : 0;
        // The bit test passes multiples of 4: 8 & 3 is 0, while 6 & 3 is 2. Level 0 would pass as
        // well, hence its own check.
        if (level != 0 && (level & 3) == 0 && eng::Prefs::GetInt("IS_RATE", 0) == 0) ui->Show<PanelRateUs>();
    }
}

void GamePlayManager::Active() {
    // Listeners run before the controller is activated, so in a fresh round they still see
    // IsActive as false.
    EventManager::PlayGame();
    if (GamePlayController* controller = GamePlayController::I()) controller->Active();
    if (UIManager* ui = UIManager::I()) {
        ui->Hide<PanelHome>();
        ui->Hide<PanelHomeBonus>();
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
    // After a loss with no earlier win the key is still Invalid.
    if (SoundManager* sound = SoundManager::I()) sound->StopSFX(_audioKeyWin);
    // The reload does not wait for the advertisement: it goes on at once.
    if (VarloBridge* bridge = VarloBridge::instance.Get()) bridge->ShowInterstitial([] {});
    // Raised last, once effects and jingle have been dealt with, because the scene loader acts on
    // this event.
    if (_onGameReload) _onGameReload->RaiseEvent();
}

void GamePlayManager::ReloadToPVPMode() {
    if (EffectManager* effects = EffectManager::I()) effects->HideEffectAll();
    if (SoundManager* sound = SoundManager::I()) sound->StopSFX(_audioKeyWin);
    if (VarloBridge* bridge = VarloBridge::instance.Get()) bridge->ShowInterstitial([] {});
    if (_onGameReloadToPVP) _onGameReloadToPVP->RaiseEvent();
}

void GamePlayManager::OnDisable() { eng::Tweens::KillAll(); }
