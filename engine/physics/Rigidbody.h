#pragma once
// A simulated body: it moves the collider on the same object (the first enabled one; further
// colliders on that object stay static). Its fields take effect at the next physics step.
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace eng {

struct PhysicsBody;
class PhysicsWorld;

enum class ForceMode {
    Force,          // mass × distance / s², applied over the step
    Acceleration,   // distance / s², applied over the step regardless of mass
    Impulse,        // mass × distance / s, applied now
    VelocityChange  // distance / s, applied now regardless of mass
};

enum class CollisionDetectionMode {
    Discrete,
    Continuous  // sweeps fast bodies so thin geometry cannot be skipped over in one step
};

enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126
};

inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

class Rigidbody final : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;  // fraction of the velocity lost per second
    float angularDrag = 0.05f;
    bool isKinematic = false;  // moved by its transform only, pushes others
    bool useGravity = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

    glm::vec3 Velocity() const;
    // The velocity at the start of the last physics step, before that step resolved its contacts: the
    // speed a body hit with, as its contact callbacks see it.
    glm::vec3 VelocityBeforeStep() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 AngularVelocity() const;  // radians per second
    void SetAngularVelocity(const glm::vec3& velocity);
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // Attaches to the object's collider.
    void OnEnable() override;
    // Leaves the object's colliders static.
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsBody* _body = nullptr;
    PhysicsWorld* _physics = nullptr;
    bool _active = false;
    // Kept while there is no body, and handed to the body when it is built.
    glm::vec3 _velocity{0.0f};
    glm::vec3 _angularVelocity{0.0f};
    // A force added before the body is simulated (just switched from kinematic), for its first step.
    glm::vec3 _pendingForce{0.0f};
};

}  // namespace eng
