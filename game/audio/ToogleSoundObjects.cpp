#include "game/audio/ToogleSoundObjects.h"

void ToogleSoundObjects::ClickMe() {
    _isOn = !_isOn;
    UpdateUI();
    StoreSetting();
    SaveToDisk();
    Announce();
    // After the announcement: the click is heard only when sound has just been switched on.
    RequestClick();
}

void ToogleSoundObjects::UpdateUI() {
    if (eng::SceneObject* on = _objectOnOff[0].Get()) on->SetActive(_isOn);
    if (eng::SceneObject* off = _objectOnOff[1].Get()) off->SetActive(!_isOn);
}
