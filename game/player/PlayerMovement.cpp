#include "game/player/PlayerMovement.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Joystick.h"
#include "game/player/PlayerController.h"
#include "game/player/RagdollControl.h"
#include "game/ui/PanelInGame.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

void PlayerMovement::OnCreate() {
    _playerController = Owner().GetComponent<PlayerController>();
    _characterController = Owner().GetComponent<eng::CharacterController>();
    rb = Owner().GetComponent<eng::Rigidbody>();
}

void PlayerMovement::TakeJoystick() {
    UIManager* ui = UIManager::I();
    PanelInGame* hud = ui ? ui->GetPanel<PanelInGame>() : nullptr;
    _joystick = hud ? hud->Joystick() : nullptr;
}

void PlayerMovement::Active() {
    _isActive = true;
    TakeJoystick();
    // Settles the capsule on the ledge so that it reports ground from the first frame.
    if (_characterController) _characterController->Move({0.0f, -1.0f, 0.0f});
}

void PlayerMovement::ActiveBounce() {
    _isActive = true;
    TakeJoystick();
}

bool PlayerMovement::IsGround() const { return _characterController && _characterController->isGrounded; }

void PlayerMovement::OnUpdate() {
    if (!_isActive) return;
    HandleJoystick();
    if (!_isFall && !IsGround() && _playerController) _playerController->StartFall();
}

void PlayerMovement::HandleJoystick() {
    float x = _joystick ? _joystick->Horizontal() : 0.0f;
    float z = _joystick ? _joystick->Vertical() : 0.0f;
    glm::vec3 dir(x, 0.0f, z);
    float length = glm::length(dir);
    dir = length > 1e-5f ? dir / length : glm::vec3(0.0f);
    PlayerController* player = _playerController.Get();
    eng::Animator* animator = player ? player->Animator() : nullptr;
    float dt = eng::Time::deltaTime();
    if (dir == glm::vec3(0.0f)) {
        if (!_isFall && animator) animator->SetFloat("Speed", 0.0f);
        return;
    }
    if (_isFall) {
        if (!player || !player->CanBeBroken()) return;
        if (RagdollControl* ragdoll = player->RagdollControl()) {
            // The steering was tuned at 60 frames a second. It sets a velocity, which the frame time
            // must not scale (a 250 ms frame would fling the doll at 100 m/s, off the level); only
            // how much of the way it goes, and the spin it damps, follow the frame's length.
            constexpr float kTunedFrame = 1.0f / 60.0f;
            float frames = dt / kTunedFrame;
            float blend = 1.0f - std::pow(1.0f - std::clamp(_speedChangeVelFall, 0.0f, 1.0f), frames);
            ragdoll->SetVelocityRoot(2.0f * dir * _speedMoveFall * kTunedFrame, blend);
            ragdoll->DivideAngularVelocityRoot(std::pow(2.0f, frames));
        }
        return;
    }
    eng::Transform& transform = GetTransform();
    transform.LookAt(transform.Position() + dir);
    glm::vec3 forward = transform.Forward();
    if (_characterController)
        _characterController->Move({forward.x * _speedMove * dt, -1.5f, forward.z * _speedMove * dt});
    if (animator) animator->SetFloat("Speed", 1.0f);
}
