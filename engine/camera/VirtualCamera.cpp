/*
 * Keeps a shared list of enabled virtual cameras and computes the pose of the one that is asked.
 * Enabling adds a camera to the list, disabling or destroying removes it, and CollectLive filters
 * the list by world. UpdatePose moves the transform, then turns it; both steps read a snap flag
 * that replaces damping with a full jump for one update. The transform itself carries the damped
 * state from one update to the next.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace eng {

namespace {

constexpr float kTiny = 1e-6f;

// Brings a difference into -pi to pi, so turning from 170 to -170 degrees goes 20 forward, not 340
// back.
float WrapAngle(float radians) { return std::remainder(radians, glm::two_pi<float>()); }

}  // namespace

VirtualCamera::~VirtualCamera() { Unregister(); }

void VirtualCamera::OnCreate() {
    // Room for every camera made so far and a few more: turning one on mid-round allocates nothing.
    constexpr size_t kSpare = 8;
    s_enabled.reserve(s_enabled.size() + kSpare);
}

void VirtualCamera::OnEnable() {
    _activationOrder = ++s_activations;
    _snap = true;
    if (std::find(s_enabled.begin(), s_enabled.end(), this) == s_enabled.end()) s_enabled.push_back(this);
}

void VirtualCamera::OnDisable() { Unregister(); }

void VirtualCamera::Unregister() {
    // Does nothing if the camera is not listed, so the destructor can run after OnDisable.
    s_enabled.erase(std::remove(s_enabled.begin(), s_enabled.end(), this), s_enabled.end());
}

void VirtualCamera::CollectLive(const World& world, std::vector<VirtualCamera*>& out) {
    out.clear();
    for (VirtualCamera* camera : s_enabled)
        if (&camera->Owner().GetWorld() == &world && camera->IsActiveAndEnabled() && !camera->IsDestroyed())
            out.push_back(camera);
}

CameraPose VirtualCamera::CurrentPose() const {
    CameraPose pose;
    pose.position = GetTransform().Position();
    pose.rotation = GetTransform().Rotation();
    pose.fieldOfView = fieldOfView;
    return pose;
}

CameraPose VirtualCamera::UpdatePose(float deltaTime) {
    // Position comes first because the aim is measured from where the camera now stands.
    UpdatePosition(deltaTime);
    UpdateAim(deltaTime);
    _snap = false;
    return CurrentPose();
}

void VirtualCamera::UpdatePosition(float deltaTime) {
    Transform* target = follow.Get();
    if (!target || !followSettings) return;
    const CameraFollowSettings& s = *followSettings;
    glm::vec3 wanted = target->Position() + s.followOffset;
    if (_snap) {
        GetTransform().SetPosition(wanted);
        return;
    }
    glm::vec3 position = GetTransform().Position();
    glm::vec3 gap = wanted - position;
    // With 1 s of damping and a 0.5 s step the fraction is 0.9: a gap of 10 shrinks to 1.
    position.x += gap.x * DampFraction(s.xDamping, deltaTime);
    position.y += gap.y * DampFraction(s.yDamping, deltaTime);
    position.z += gap.z * DampFraction(s.zDamping, deltaTime);
    GetTransform().SetPosition(position);
}

void VirtualCamera::UpdateAim(float deltaTime) {
    Transform* target = lookAt.Get();
    if (!target || !aimSettings) return;
    Transform& self = GetTransform();
    glm::vec3 toTarget = target->Position() - self.Position();
    // Standing on the target leaves no direction to aim in, so the rotation is kept.
    if (glm::length(toTarget) < kTiny) return;

    // Yaw about world up, then pitch (positive looks down), as the engine's Euler angles turn.
    glm::vec3 forward = self.Forward();
    float yaw = std::atan2(forward.x, forward.z);
    float pitch = std::atan2(-forward.y, std::hypot(forward.x, forward.z));
    float flat = std::hypot(toTarget.x, toTarget.z);
    // Straight above or below: any yaw looks at it, so keep the current one.
    float wantedYaw = flat < kTiny ? yaw : std::atan2(toTarget.x, toTarget.z);
    float wantedPitch = std::atan2(-toTarget.y, flat);

    float horizontal = _snap ? 1.0f : DampFraction(aimSettings->horizontalDamping, deltaTime);
    float vertical = _snap ? 1.0f : DampFraction(aimSettings->verticalDamping, deltaTime);
    yaw += WrapAngle(wantedYaw - yaw) * horizontal;
    pitch += (wantedPitch - pitch) * vertical;
    // Pitch is applied first, then yaw about world up; building from these two alone leaves no
    // roll.
    self.SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitch, glm::vec3(1, 0, 0)));
}

}  // namespace eng
