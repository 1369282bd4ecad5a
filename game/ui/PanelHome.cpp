/*
 * Handles the home screen's buttons. Most of them ask UIManager to show another panel, while
 * starting a round and entering the versus mode go to GameMaster instead. Each handler looks its
 * manager up at the click and skips the call when there is none.
 */
#include "game/ui/PanelHome.h"

#include "engine/core/Logger.h"
#include "engine/core/SceneObject.h"
#include "game/flow/GameMaster.h"
#include "game/progression/PanelDailyReward.h"
#include "game/progression/PanelShop.h"
#include "game/progression/PanelSpin.h"
#include "game/services/VarloBridge.h"
#include "game/ui/PanelSetting.h"
#include "game/ui/UIManager.h"

void PanelHome::ActiveMe(Action callBack) {
    PanelBase::ActiveMe(std::move(callBack));
    if (eng::SceneObject* joystick = _panelJoystick.Get()) joystick->SetActive(true);
}

void PanelHome::StartGame_OnClick() {
    GameMaster* master = GameMaster::I();
    // Outside the lobby the click ends here, before the ad and banner calls too, so a tap after
    // the round has begun has no effect.
    if (!master || master->TypeStateGame() != TypeStateGame::Lobby) return;
    master->StartGame();
    // Also when the level was not ready to start.
    if (VarloBridge* bridge = VarloBridge::instance.Get()) {
        bridge->ShowAudioAd();
        bridge->HideBanner();
    }
}

void PanelHome::Shop_OnClick() {
    if (UIManager* ui = UIManager::I()) ui->Show<PanelShop>();
}

void PanelHome::Spin_OnClick() {
    if (UIManager* ui = UIManager::I()) ui->Show<PanelSpin>();
}

void PanelHome::DailyReward_Onclick() {
    if (UIManager* ui = UIManager::I()) ui->Show<PanelDailyReward>();
    eng::Logger::Info("DailyReward_Onclick");
}

void PanelHome::Setting_OnClick() {
    if (UIManager* ui = UIManager::I()) ui->Show<PanelSetting>();
}

void PanelHome::PVP_Onclick() {
    if (GameMaster* master = GameMaster::I()) master->ReloadToPVPMode(0);
}
