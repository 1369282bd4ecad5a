#pragma once
// The falling player's state and its two timed sequences: the slow-motion X-ray break of a bone
// and the landing that wins the round.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "game/audio/AudioCueKey.h"

#include <glm/vec3.hpp>

namespace eng {
class Animator;
class Collision;
}  // namespace eng

class PlayerBone;
class PlayerMovement;
class RagdollControl;

class PlayerController : public eng::Component {
public:
    static constexpr float kWindFadeOut = 0.4f;      // seconds, from the landing
    static constexpr float kAmbienceFadeOut = 0.3f;  // seconds, when the round is left
    // Authored.
    eng::Ref<eng::Animator> _animator;
    float _forceStartFall = 1000.0f;
    float _forceWhenCollision = 500.0f;

    void OnCreate() override;
    // Stops the wind when the player goes away mid-fall.
    void OnDisable() override;
    void OnCollisionEnter(const eng::Collision& collision) override;

    void Init(const glm::vec3& initPoint);
    void Active();
    void ActiveBouncee();
    void DeActive();
    void StartFall();
    void Break(PlayerBone& playerBone, const glm::vec3& point, const glm::vec3& normal, const glm::vec3& vel);
    void EndGame();

    ::PlayerMovement* PlayerMovement() const { return _playerMovement.Get(); }
    ::RagdollControl* RagdollControl() const { return _ragdollControl.Get(); }
    eng::Animator* Animator() const { return _animator.Get(); }
    bool CanBeBroken() const { return _canBeBroken; }
    float TimeFall() const { return _timeFall; }
    bool IsEndGame() const { return _isEndGame; }
    // The key of the fall's wind while it plays; Invalid before the fall and once it has been stopped.
    AudioCueKey AudioWind() const { return _audioWind; }

    // Knocks over a standing "Target" character that has a body: it falls and screams.
    static void KnockOverTarget(eng::SceneObject& target);

private:
    AudioCueKey _audioWind = AudioCueKey::Invalid;  // the fall's wind loop, faded out when it ends
    AudioCueKey _audioAmbience = AudioCueKey::Invalid;  // the level's bed, from the jump to the results
    eng::Routine IE_Break(eng::Ref<PlayerBone> playerBone, glm::vec3 vel);
    eng::Routine IE_EndGame();

    eng::Ref<::PlayerMovement> _playerMovement;
    eng::Ref<::RagdollControl> _ragdollControl;
    bool _canBeBroken = false;
    float _timeFall = 0.0f;
    bool _isEndGame = false;
    eng::Ref<eng::Transform> _brokenBoneTransform;
};
