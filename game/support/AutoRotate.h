#pragma once
// Spins its object at a constant rate; with _isRandomDir each copy picks its own axis, so a field of
// identical props does not turn in step.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class AutoRotate : public eng::Component {
public:
    // Authored.
    bool _isRandomDir = false;
    glm::vec3 _dirRandom{0.0f};
    glm::vec3 _dirRotate{0.0f};
    float _speedRotate = 0.0f;
    eng::Space _space = eng::Space::Self;
    glm::vec2 _randomSpeedAdd{0.0f};

    // Draws the axis and the speed from a generator seeded by instance id and wall clock.
    void OnStart() override;
    // Rotates by axis x speed x the frame's game time, in degrees.
    void OnUpdate() override;

private:
    glm::vec3 _axis{0.0f};
    float _speed = 0.0f;
};
