#pragma once
// Shuttles its object back and forth between two authored points at a steady speed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class MoveBetweenTwoPoint : public eng::Component {
public:
    // Authored.
    eng::Ref<eng::Transform> _point1;
    eng::Ref<eng::Transform> _point2;
    float _timeMove = 0.0f;  // seconds of game time for one way

    // Jumps to _point1 and ping-pongs to _point2 for ever; without both points it stays put.
    void OnStart() override;
    // Stops the movement; it does not resume when enabled again.
    void OnDisable() override;
};
