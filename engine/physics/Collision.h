#pragma once
// What a physics callback learns about one contact pair, seen from one of its two sides.
#include <glm/vec3.hpp>

namespace eng {

class Collider;
class Rigidbody;
class SceneObject;

class Collision {
public:
    Collider* collider = nullptr;        // the other collider
    Rigidbody* rigidbody = nullptr;      // the other collider's body; null when it is static
    SceneObject* sceneObject = nullptr;  // the other collider's object
    glm::vec3 point{0.0f};               // the first contact point, in world space
    glm::vec3 normal{0.0f};              // at that point, pointing toward the receiving body
    // This body's velocity minus the other's, both as they were before the step that produced the
    // event: after the step the solver has already cancelled the impact.
    glm::vec3 relativeVelocity{0.0f};
};

}  // namespace eng
