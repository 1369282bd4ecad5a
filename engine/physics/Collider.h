#pragma once
// Base of the collision shapes. A collider moves with the Rigidbody of its object, or is static
// (follows its transform) when the object has none. Its body exists while it is enabled.
#include "engine/core/Component.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace eng {

class PhysicsWorld;
class Rigidbody;
struct PhysicsBody;

enum class ColliderShapeType { Box, Sphere, Capsule, ConvexHull };

// A collider's shape with its object's scale applied. The physics world compares it every step, so
// editing a collider's fields takes effect at the next step.
struct ColliderShape {
    ColliderShapeType type = ColliderShapeType::Box;
    glm::vec3 halfExtents{0.5f};
    float radius = 0.5f;
    float height = 2.0f;  // capsule: end to end, caps included
    int direction = 1;    // capsule axis: 0 = X, 1 = Y, 2 = Z
    // Convex hull: the points in the object's local space, and the scale they are drawn at.
    std::shared_ptr<const std::vector<glm::vec3>> points;
    glm::vec3 scale{1.0f};
    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
public:
    bool isTrigger = false;
    glm::vec3 center{0.0f};  // in the object's local space
    // The surface: two touching colliders slide with the product of their frictions and bounce with
    // the product of their bouncinesses (0 = none, 1 = all of the speed).
    float friction = 0.6f;
    float bounciness = 0.0f;

    virtual ColliderShape Shape() const = 0;
    // The rigidbody this collider moves with, or null when it is static.
    Rigidbody* AttachedRigidbody() const;

    // Registers the body with the runtime's physics world.
    void OnEnable() override;
    // Removes the body; contacts it had end without callbacks.
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* _physics = nullptr;
    PhysicsBody* _body = nullptr;
    uint64_t _serial = 0;  // creation order in the physics world: the stable key of its contacts
};

}  // namespace eng
