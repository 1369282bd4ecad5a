#pragma once
// The home screen of a bonus level: one button that starts the run.
#include "game/ui/PanelBase.h"

class PanelHomeBonus : public PanelBase {
public:
    // Starts the round in any state.
    void StartGame_OnClick();
};
