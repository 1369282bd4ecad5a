#pragma once
// Moves its object after a target: eased on every frame, or on every physics step for a target
// moved by physics; it can orbit the target and look at it. Its controls are for authored events.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/ui/Action.h"

#include <glm/vec3.hpp>

class CameraFollower : public eng::Component {
public:
    // Authored.
    eng::Ref<eng::Transform> _target;
    glm::vec3 _offset{0.0f};
    glm::vec3 _wantedRotation{0.0f};  // Euler angles, degrees
    float _speedFollow = 0.0f;
    float _speedFollowPhysic = 0.0f;
    float _speedRotateAround = 0.0f;
    bool _isKeepPosX = false;
    bool _isKeepPosY = false;

    // Records its starting x and y, which the kept axes hold to.
    void OnStart() override;
    // Orbits, then follows a target that is not moved by physics.
    void OnLateUpdate() override;
    // Follows a target moved by physics.
    void OnFixedUpdate() override;

    void SetTarget(eng::Transform* target, bool isPhysicTarget, bool isLookInTarget);
    // Switching on first jumps into place.
    void SetActiveFollow(bool b);
    void SetActiveRotateAround(bool b);
    void SetSpeedFollow(float val);
    void SetIsPhysicTarget(bool b);
    void SetIsLookAtTarget(bool b);
    // Jumps to the per-frame follow position and the wanted rotation at once.
    void GotoPosFollow();
    // Stops following and tweens to posCam's position and rotation over `time` seconds.
    void MoveToPosCam(eng::Transform* posCam, float time, Action callBack);

    bool IsActiveFollow() const { return _isActiveFollow; }

private:
    glm::vec3 FrameFollowPosition(const eng::Transform& target) const;

    bool _isActiveFollow = false;
    bool _isRotateAround = false;
    bool _isLookInTarget = false;
    bool _isPhysicTarget = false;
    float _initPosX = 0.0f;
    float _initPosY = 0.0f;
    glm::vec3 _initOffset{0.0f};
};
