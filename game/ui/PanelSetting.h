#pragma once
// The settings screen: the sound, music and vibration toggles, and the way to the rate-us prompt.
#include "game/ui/PanelBase.h"

class PanelSetting : public PanelBase {
public:
    void RateUs_OnClick();
    void Close_OnClick();
};
