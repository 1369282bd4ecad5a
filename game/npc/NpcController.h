#pragma once
// A non-player character on the level's raised ground: runs its moods as a state machine (idle,
// walk toward a drop, look down, dance or cower) and jumps after the player as a ragdoll.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/GameTypes.h"
#include "game/npc/NpcState.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Animator;
class Collider;
class Rigidbody;
}  // namespace eng

class NpcData;

class NpcController : public eng::Component {
public:
    // How far down the edge and direction tests look for ground.
    static constexpr float kGroundRay = 2.0f;

    // Authored.
    ::TypeSkin typeSkin = ::TypeSkin::Man;
    const NpcData* Data = nullptr;

    std::vector<eng::Ref<eng::Rigidbody>> RagdollBodies;  // every body of the character
    std::unique_ptr<NpcState> currentState;
    eng::Ref<eng::Animator> animator;

    // Collects the bodies and finds the animator.
    void OnCreate() override;
    // Listens for the player's jump.
    void OnEnable() override;
    // Animated, idle and in its skin.
    void OnStart() override;
    // Runs the current state.
    void OnUpdate() override;
    // Stops listening; back to animated and idle (a jump is thus undone).
    void OnDisable() override;

    // Ignored when a state of the same kind runs.
    void TransitionToState(std::unique_ptr<NpcState> newState);
    void PlayAnimation(const std::string& triggerName);
    void EnableRagdoll();
    void DisableRagdoll();
    // Nothing within 2 m under the point half a metre ahead.
    bool IsNearEdge() const;
    // Ground right under the feet if they stood at `position`.
    bool HasGroundAt(const glm::vec3& position) const;
    // The character's skin is built into its rig; there is nothing to switch.
    void ShowSkin() {}
    void OnPush();
    // A step of the turn toward `direction` at the walking rate.
    void TurnTowards(const glm::vec3& direction);

    // The authored kind, or the defaults of a new kind when none is set.
    const NpcData& GetData() const;
    bool IsRagdoll() const { return _isRagdoll; }
    const NpcState* CurrentState() const { return currentState.get(); }

private:
    struct RestPose {
        glm::vec3 position;
        glm::quat rotation;
    };
    std::vector<eng::Ref<eng::Collider>> _colliders;
    std::vector<RestPose> _restPoses;    // of each body, local to its parent
    std::unique_ptr<NpcState> _retired;  // the state that handed over during this frame's update
    bool _isRagdoll = false;
};
