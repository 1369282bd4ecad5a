#pragma once
// One hit of a ray cast.
#include <glm/vec3.hpp>

namespace eng {

class Collider;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};

}  // namespace eng
