#pragma once
// Deactivates its object a set time after each activation, for pop-ups and effects that clear
// themselves.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class HideByTime : public eng::Component {
public:
    // Authored, seconds of game time.
    float _timeHide = 0.0f;

    // Starts the countdown afresh; a disable in between stops the old one with its routine.
    void OnEnable() override;

private:
    eng::Routine IE_Hide();
};
