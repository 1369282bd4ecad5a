#pragma once
// Destroys its object a set time after it first runs, for one-shot effects and debris.
#include "engine/core/Component.h"

class DestroyByTime : public eng::Component {
public:
    // Authored, seconds of game time.
    float _timeDelay = 0.0f;

    // Schedules the destruction.
    void OnStart() override;
};
