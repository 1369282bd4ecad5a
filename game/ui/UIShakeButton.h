#pragma once
// A short wiggle of a button each time it appears.
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

class UIShakeButton : public eng::Component {
public:
    // Authored.
    glm::vec3 _shakingRotation{0.0f};
    int _numLoopPerShake = 3;
    float _duration = 0.15f;

    // Shakes, back and forth _numLoopPerShake times.
    void OnEnable() override;
    // Stops every tween of its transform.
    void OnDisable() override;
};
