#pragma once
// Moves its object at a constant velocity, for props that drift without code of their own.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <glm/vec3.hpp>

class AutoMove : public eng::Component {
public:
    // Authored.
    glm::vec3 _dir{0.0f};
    float _speed = 0.0f;
    eng::Space _space = eng::Space::Self;

    // Moves by _dir x _speed x the frame's game time.
    void OnUpdate() override;
};
