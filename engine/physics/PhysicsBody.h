#pragma once
// Internal to engine/physics sources: the simulation body behind one collider. Never include this
// from a public header; it brings the simulation library's types.
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>

namespace eng {

inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

// Everything the simulation body was last configured from; a difference triggers a reconfigure.
struct BodySettings {
    ColliderShape shape;
    bool trigger = false;
    int layer = 0;
    bool hasRigidbody = false;
    bool kinematic = false;
    bool useGravity = true;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode detection = CollisionDetectionMode::Discrete;
    bool operator==(const BodySettings&) const = default;
};

struct PhysicsBody {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // null: static
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;
    BodySettings applied;
    bool inWorld = false;
    // The transform pose last read or written, so a move of the transform by game code shows.
    glm::vec3 syncedPosition{0.0f};
    glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 velocityBefore{0.0f};  // linear velocity before the current step

    bool Dynamic() const { return rigidbody && !applied.kinematic; }
};

}  // namespace eng
