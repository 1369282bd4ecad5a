#pragma once
// The home screen of a normal level: starts the round and opens the shop, the lucky spin, the daily
// reward, the settings and the versus mode.
#include "engine/core/Ref.h"
#include "game/ui/PanelBase.h"

namespace eng {
class SceneObject;
}

class PanelHome : public PanelBase {
public:
    // Authored: the joystick area, switched on whenever the home screen is shown.
    eng::Ref<eng::SceneObject> _panelJoystick;

    void ActiveMe(Action callBack) override;

    // Starts the round; ignored outside the lobby.
    void StartGame_OnClick();
    void Shop_OnClick();
    void Setting_OnClick();
    void Spin_OnClick();
    void DailyReward_Onclick();
    void PVP_Onclick();
};
