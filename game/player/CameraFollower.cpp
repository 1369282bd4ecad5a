/*
 * Keeps its object at an offset from a target by closing a share of the gap at each update. The
 * late update orbits if asked and follows a target not moved by physics, while the fixed update
 * follows one that is, so _isPhysicTarget lets only one of them follow. Following starts switched
 * off, and switching it on snaps into place first. MoveToPosCam switches it off again so that the
 * follow does not pull against its tweens.
 */
#include "game/player/CameraFollower.h"

#include "engine/core/Time.h"
#include "engine/routine/Tweens.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

void CameraFollower::OnStart() {
    glm::vec3 position = GetTransform().Position();
    _initPosX = position.x;
    _initPosY = position.y;
    _initOffset = _offset;
}

// A kept axis returns the recorded start value without the offset, while z has no such switch. A
// target y of 2 with an offset y of 5 gives 7.
glm::vec3 CameraFollower::FrameFollowPosition(const eng::Transform& target) const {
    glm::vec3 t = target.Position();
    return {_isKeepPosX ? _initPosX : t.x + _offset.x, _isKeepPosY ? _initPosY : t.y + _offset.y,
            t.z + _offset.z};
}

void CameraFollower::OnLateUpdate() {
    eng::Transform* target = _target.Get();
    if (!target) return;
    eng::Transform& self = GetTransform();
    float dt = eng::Time::deltaTime();
    if (_isRotateAround) {
        glm::vec3 pivot = target->Position();
        // The angle is in degrees per second: a speed of 90 over a 0.02 s frame turns by -1.8
        // degrees about the world's y axis.
        glm::quat orbit = glm::angleAxis(glm::radians(-_speedRotateAround * dt), glm::vec3(0, 1, 0));
        // One rotation turns both the arm from the pivot and the object itself, so the distance
        // and the view of the pivot are kept.
        self.SetPosition(pivot + orbit * (self.Position() - pivot));
        self.SetRotation(orbit * self.Rotation());
    }
    if (!_isActiveFollow || _isPhysicTarget) return;
    // A speed of 5 over 0.02 s closes a tenth of the gap; the clamp keeps a long frame from
    // overshooting the target.
    float f = std::clamp(dt * _speedFollow, 0.0f, 1.0f);
    glm::vec3 position = self.Position();
    self.SetPosition(position + (FrameFollowPosition(*target) - position) * f);
    self.SetRotation(glm::slerp(self.Rotation(), eng::Transform::Euler(_wantedRotation), f));
    // Looking comes last because it replaces the rotation eased just above.
    if (_isLookInTarget) self.LookAt(target->Position());
}

void CameraFollower::OnFixedUpdate() {
    eng::Transform* target = _target.Get();
    // Following on the physics step keeps pace with a target that moves on those same steps.
    if (!target || !_isActiveFollow || !_isPhysicTarget) return;
    eng::Transform& self = GetTransform();
    glm::vec3 t = target->Position();
    // This variant holds a kept x at 0 and never keeps y.
    glm::vec3 wanted(_isKeepPosX ? 0.0f : t.x + _offset.x, t.y + _offset.y, t.z + _offset.z);
    float f = std::clamp(eng::Time::fixedDeltaTime() * _speedFollowPhysic, 0.0f, 1.0f);
    glm::vec3 position = self.Position();
    self.SetPosition(position + (wanted - position) * f);
    if (_isLookInTarget) self.LookAt(t);
}

// The position is left alone, so an active follow eases over to the new target instead of jumping.
void CameraFollower::SetTarget(eng::Transform* target, bool isPhysicTarget, bool isLookInTarget) {
    _target = target;
    _isPhysicTarget = isPhysicTarget;
    _isLookInTarget = isLookInTarget;
}

void CameraFollower::SetActiveFollow(bool b) {
    // Without a target the jump does nothing, but following is still switched on and begins once a
    // target is set.
    if (b) GotoPosFollow();
    _isActiveFollow = b;
}

void CameraFollower::SetActiveRotateAround(bool b) { _isRotateAround = b; }
void CameraFollower::SetSpeedFollow(float val) { _speedFollow = val; }
void CameraFollower::SetIsPhysicTarget(bool b) { _isPhysicTarget = b; }
void CameraFollower::SetIsLookAtTarget(bool b) { _isLookInTarget = b; }

void CameraFollower::GotoPosFollow() {
    eng::Transform* target = _target.Get();
    if (!target) return;
    eng::Transform& self = GetTransform();
    self.SetPosition(FrameFollowPosition(*target));
    self.SetEulerAngles(_wantedRotation);
    if (_isLookInTarget) self.LookAt(target->Position());
}

void CameraFollower::MoveToPosCam(eng::Transform* posCam, float time, Action callBack) {
    // A null posCam still stops the follow, but starts no tween and never calls callBack.
    _isActiveFollow = false;
    if (!posCam) return;
    // The callback is captured by value because the tween outlives this call; it hangs on the move
    // alone, which runs as long as the rotation.
    eng::Tweens::Move(GetTransform(), posCam->Position(), time).OnComplete([callBack] {
        if (callBack) callBack();
    });
    eng::Tweens::Rotate(GetTransform(), posCam->EulerAngles(), time, eng::RotateMode::Fast);
}
