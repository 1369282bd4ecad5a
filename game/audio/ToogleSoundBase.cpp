/*
 * Ties a toggle's type to one flag in the save data and supplies the steps the concrete toggles
 * build their clicks from. OnStart copies the flag into _isOn, the working state; StoreSetting
 * writes it back in memory, so SaveToDisk has to come after it.
 */
#include "game/audio/ToogleSoundBase.h"

#include "game/audio/SoundManager.h"
#include "game/progression/DataManager.h"
#include "game/support/BoolEventChannelSO.h"

namespace {

bool* Setting(TypeToogle type) {
    DataManager* data = DataManager::I();
    if (!data) return nullptr;
    ::SaveData& save = data->SaveData();
    switch (type) {
    case TypeToogle::TooggleMusic: return &save.IsMusic;
    case TypeToogle::ToogleSound: return &save.IsSound;
    case TypeToogle::ToogleHapic: return &save.IsHapic;
    }
    return nullptr;
}

}  // namespace

bool ToogleSoundBase::HasSetting() const {
    int type = static_cast<int>(_type);
    return type >= 0 && type <= 2;
}

void ToogleSoundBase::OnStart() {
    // Comes before ShowAtOnce because ToogleSoundSide records its knob's starting position here,
    // and the first display already moves the knob.
    BeforeFirstFrame();
    if (HasSetting())
        if (bool* setting = Setting(_type)) _isOn = *setting;
    ShowAtOnce();
}

void ToogleSoundBase::StoreSetting() {
    if (!HasSetting()) return;
    if (bool* setting = Setting(_type)) *setting = _isOn;
}

void ToogleSoundBase::SaveToDisk() {
    if (DataManager* data = DataManager::I()) data->Save();
}

void ToogleSoundBase::Announce() {
    if (_boolEventChannelSO && _boolEventChannelSO->HasSubscribers()) _boolEventChannelSO->RaiseEvent(_isOn);
}

void ToogleSoundBase::RequestClick() {
    if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_Click);
}
