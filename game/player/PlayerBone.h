#pragma once
// One breakable bone of the player's rig: decides which contacts of its body count as a break,
// reacts to the tagged props, ends the round at the bottom trigger and draws its crack.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Tween.h"
#include "game/flow/GameTypes.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace eng {
class Collision;
class Collider;
class Rigidbody;
class SkinnedMeshRenderer;
}  // namespace eng

class PlayerController;
class RagdollControl;

class PlayerBone : public eng::Component {
public:
    // Authored.
    ::TypeBone _typeBone = ::TypeBone::Pelvic;
    std::vector<eng::Ref<eng::SkinnedMeshRenderer>> _renders;
    eng::Ref<eng::Transform> _centerPoint;
    float Force = 600.0f;
    glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 boneGreenColor{0.2f, 1.0f, 0.2f, 1.0f};

    void OnCreate() override;
    // Finds the rig's other bones, all built by now.
    void OnStart() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnTriggerEnter(eng::Collider& other) override;

    void BreakBone(float time, float delay);
    void UnBreak();
    eng::Transform* GetBoneTransform() const { return _centerPoint.Get(); }
    // Every bone of this rig (this one too), once the rig has started.
    const std::vector<eng::Ref<PlayerBone>>& RigBones() const { return _rigBones; }

    ::TypeBone TypeBone() const { return _typeBone; }
    ::PlayerController* PlayerController() const { return _playerController.Get(); }
    ::RagdollControl* RagdollControl() const { return _ragdollControl.Get(); }

    // The weight (0..100) of blend shape `index` of `total` when the crack is `value` (0..100) along:
    // the shapes fall into at most 12 segments, each starting 1% later than the one before.
    static float GetSegmentedEffect(float value, int index, int total);

private:
    // Stops every body, then pushes them all with `force`.
    void ThrowOff(const glm::vec3& force);
    // Every body of the rig stops, and so does every bone's impact speed in this step.
    void StopRig();
    void ApplyCrack(float val);
    // The velocity this bone hit with in the current step: none once the rig has been stopped in it.
    glm::vec3 ImpactVelocity() const;

    eng::Ref<::PlayerController> _playerController;
    eng::Ref<::RagdollControl> _ragdollControl;
    eng::Ref<eng::Rigidbody> _rigidbody;
    uint64_t _stoppedAtStep = ~0ull;  // the physics step in which a contact stopped the rig
    std::vector<eng::Ref<PlayerBone>> _rigBones;  // every bone of this rig, found at the start
};
