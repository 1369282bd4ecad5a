#pragma once
// Swings a UI element back and forth between two anchored positions for as long as it is enabled
// (pointing hands, bobbing arrows).
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

class AutoMoveUI : public eng::Component {
public:
    // Authored.
    glm::vec3 _posFrom{0.0f};
    glm::vec3 _posTo{0.0f};
    float _timeMove = 0.0f;  // seconds of game time for one way

    // Jumps to _posFrom and ping-pongs linearly to _posTo for ever.
    void OnEnable() override;
    // Stops the tweens on its rect transform where they stand.
    void OnDisable() override;
};
