#pragma once
// The runtime's physics world: bodies of the enabled colliders, the layer collision matrix,
// gravity, one step per fixed step, contacts buffered during the step and dispatched after it in a
// stable order, and ray casts.
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <limits>
#include <memory>
#include <vector>

namespace eng {

class Collider;
class Joint;
class Rigidbody;
class SceneObject;

class PhysicsWorld {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& gravity);

    // Layers 0..31; the matrix is symmetric and everything collides by default.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // Nearest hit along the ray within maxDistance on the layers of layerMask.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                 RaycastHit& hit, bool queryTriggers = false) const;
    // Every hit, nearest first.
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       uint32_t layerMask, bool queryTriggers = false) const;
    // The same into `hits` (cleared first), which allocates only to grow: reserve it once for a
    // ray cast every frame.
    void RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                    uint32_t layerMask, std::vector<RaycastHit>& hits, bool queryTriggers = false) const;

    // One simulation step of dt seconds: transforms in, simulate, transforms out, contacts buffered.
    void Step(double dt);
    // Sends the contact and trigger events of the last step to the components of both objects.
    void DispatchContacts();

    // Nearest static or kinematic solid on layerMask met by an upright capsule (height end to end)
    // whose centre moves from `from` to `to`; hits the motion would leave instead of enter are skipped.
    bool CapsuleCast(const glm::vec3& from, const glm::vec3& to, float radius, float height,
                     uint32_t layerMask, RaycastHit& hit, const Collider* ignore = nullptr) const;

    int BodyCount() const;
    int JointCount() const;  // constraints in the simulation

    // Called by colliders and rigidbodies as they are enabled and disabled.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RefreshObject(SceneObject& object);
    // Called by joints as they are enabled and disabled.
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace eng
