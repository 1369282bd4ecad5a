#pragma once
// Switches a character rig between animated (bodies kinematic, colliders off, the animator poses
// the bones) and ragdoll (bodies simulated, colliders on), and offers the pushes, steering and the
// slow drift the fall needs. Added after the rig is built: it gathers the rig's bodies when created.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/LayerMask.h"

#include <array>
#include <glm/vec3.hpp>
#include <vector>

namespace eng {
class Animator;
class Collider;
}  // namespace eng

class RagdollControl : public eng::Component {
public:
    static constexpr int kMaxBodies = 99;

    // Authored.
    bool _isUseAnim = true;
    LayerMask _layerCheck;
    eng::Ref<eng::Transform> _rootIK;
    bool IsVelocityContinue = false;

    // Public switches of the slow drift.
    bool IsForceToStop = false;
    bool IsVelocitySlowDownwed = false;
    const float devideVelFactor = 50.0f;

    void OnCreate() override;
    void OnFixedUpdate() override;

    void SetActiveRagdoll(bool b);
    // Every body gets the same push; the mode is accepted for its callers but always continuous.
    void AddForce(const glm::vec3& force, eng::ForceMode mode = eng::ForceMode::Force);
    void SetVelocity(const glm::vec3& vel);
    // Pulls the root's horizontal velocity toward `vel` while it falls fast or is near the ground.
    void SetVelocityRoot(const glm::vec3& vel, float lerp);
    void DivideAngularVelocityRoot(float val);
    void SetGravity(bool b);
    void ResetPos();

    eng::Transform* RootIK() const { return _rootIK.Get(); }
    eng::Rigidbody* RootBody() const { return _rootRid.Get(); }
    const std::vector<eng::Ref<eng::Rigidbody>>& Rigidbodies() const { return _rigidbodies; }
    bool IsRagdoll() const { return _isRagdoll; }

private:
    std::vector<eng::Ref<eng::Rigidbody>> _rigidbodies;
    std::vector<eng::Ref<eng::Collider>> _colliders;
    std::vector<glm::vec3> _originPoses;
    eng::Ref<eng::Rigidbody> _rootRid;
    eng::Ref<eng::Animator> _myAnim;
    std::array<glm::vec3, kMaxBodies> velocities{};
    std::array<glm::vec3, kMaxBodies> angularVelocities{};
    bool _isRagdoll = false;
};
