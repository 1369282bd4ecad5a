#pragma once
// Hides its object at the first touch once it has been up for a moment, for hints that the player
// dismisses by touching anywhere; the grace time keeps the tap that opened it from closing it.
#include "engine/core/Component.h"

class HideByTouchScreen : public eng::Component {
public:
    // Authored, seconds of game time.
    float _timeCheckAfterEnable = 1.5f;

    // Notes the game clock.
    void OnEnable() override;
    // Deactivates the object while the primary pointer is held after the grace time.
    void OnUpdate() override;

private:
    double _timeEnabled = 0.0;
};
