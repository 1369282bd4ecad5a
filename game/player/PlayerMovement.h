#pragma once
// Reads the on-screen joystick: walks the character's capsule on the ledge, starts the fall when
// the capsule finds no ground, then steers the ragdoll's root.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class CharacterController;
class Joystick;
class Rigidbody;
}  // namespace eng

class PlayerController;

class PlayerMovement : public eng::Component {
public:
    // Authored.
    float _speedMove = 2.5f;
    float _speedMoveFall = 200.0f;
    float _speedChangeVelFall = 0.5f;

    void OnCreate() override;
    void OnUpdate() override;

    void Active();
    void ActiveBounce();
    void DeActive() { _isActive = false; }
    void StartFall() { _isFall = true; }
    bool IsGround() const;

    bool IsActive() const { return _isActive; }
    bool IsFall() const { return _isFall; }

private:
    void HandleJoystick();
    void TakeJoystick();

    bool _isActive = false;
    bool _isFall = false;
    eng::Ref<eng::Joystick> _joystick;
    eng::Ref<PlayerController> _playerController;
    eng::Ref<eng::CharacterController> _characterController;
    eng::Ref<eng::Rigidbody> rb;
};
