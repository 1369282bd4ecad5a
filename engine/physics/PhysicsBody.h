#pragma once
// Internal to engine/physics sources: the simulation body behind one collider. Never include this
// from a public header; it brings the simulation library's types.
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <glm/geometric.hpp>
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
    float friction = 0.6f;
    float bounciness = 0.0f;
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

// What a joint builds its constraint from: the two bodies and the joint's pivot in world space.
struct JointBuild {
    btRigidBody* a = nullptr;  // the joint's own body
    btRigidBody* b = nullptr;  // the connected body
    glm::vec3 point{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // the joint object's world rotation
    std::unique_ptr<btTypedConstraint> constraint;

    // A world frame at the pivot whose columns are the given directions, expressed in a body's space.
    btTransform FrameIn(const btRigidBody& body, const glm::vec3& x, const glm::vec3& y,
                        const glm::vec3& z) const {
        btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
        return body.getWorldTransform().inverse() * btTransform(basis, ToBt(point));
    }
};

// Unit `primary` and the unit part of `hint` across it (any perpendicular when they are parallel).
inline void OrthoPair(glm::vec3 primary, glm::vec3 hint, glm::vec3& p, glm::vec3& q) {
    float length = glm::length(primary);
    p = length > 1e-6f ? primary / length : glm::vec3(1.0f, 0.0f, 0.0f);
    q = hint - p * glm::dot(p, hint);
    if (glm::length(q) < 1e-4f)
        q = glm::cross(p, std::abs(p.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
    q = glm::normalize(q);
}

}  // namespace eng
