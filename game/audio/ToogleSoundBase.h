#pragma once
// What the three settings toggles share: the saved setting of their type (music, sound or
// vibration), shown before the first frame, flipped, stored and announced on a click. Announcing a
// sound or music setting on the channel the audio manager listens to switches its mixer group at once.
#include "engine/core/Component.h"
#include "game/audio/TypeToogle.h"

class BoolEventChannelSO;

class ToogleSoundBase : public eng::Component {
public:
    // Authored.
    BoolEventChannelSO* _boolEventChannelSO = nullptr;
    TypeToogle _type = TypeToogle::ToogleSound;

    // Reads the saved setting (a type outside the three only shows its display) and shows it.
    void OnStart() override;
    // The button's click handler.
    virtual void ClickMe() = 0;

    bool IsOn() const { return _isOn; }

protected:
    // Called first in OnStart, before the setting is read.
    virtual void BeforeFirstFrame() {}
    virtual void ShowAtOnce() = 0;

    bool HasSetting() const;
    void StoreSetting();
    void SaveToDisk();
    void Announce();
    void RequestClick();

    bool _isOn = false;
};
