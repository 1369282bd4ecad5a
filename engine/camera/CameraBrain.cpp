#include "engine/camera/CameraBrain.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace eng {

namespace {
// Absorbs the rounding of summed float frame times, so a 0.6 s blend ends on the 36th frame at 60 fps.
constexpr float kTimeEpsilon = 1e-5f;

// Slow at both ends: t of 0.25 gives 0.0625 * 2.5, about 0.16, while 0.5 gives 0.5.
float EaseInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
}  // namespace

void CameraBrain::OnFixedUpdate() {
    if (updateMethod == UpdateMethod::FixedUpdate) Step(Time::deltaTime());
}

void CameraBrain::OnLateUpdate() {
    if (updateMethod == UpdateMethod::LateUpdate) Step(Time::deltaTime());
    Clear(Time::deltaTime());
}

void CameraBrain::Clear(float deltaTime) {
    VirtualCamera* live = _live.Get();
    if (!live || !_posed) return;
    Transform* target = live->lookAt ? live->lookAt.Get() : live->follow.Get();
    if (!target) return;
    // Along the line to the target, or swung round it and turned with the swing: either way the
    // target keeps its place on the screen.
    CameraClearance::Pose clear = clearance.Apply(_wanted.position, target->Position(), deltaTime);
    GetTransform().SetPosition(clear.position);
    GetTransform().SetRotation(glm::angleAxis(clear.yaw, glm::vec3(0, 1, 0)) * _wanted.rotation *
                               glm::angleAxis(clear.pitch, glm::vec3(1, 0, 0)));
}

VirtualCamera* CameraBrain::PickLive() {
    VirtualCamera::CollectLive(Owner().GetWorld(), _candidates);
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : _candidates) {
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->ActivationOrder() > best->ActivationOrder()))
            best = camera;
    }
    _candidates.clear();  // keeps its capacity; holds no pointer past this update
    return best;
}

void CameraBrain::GoLive(VirtualCamera* camera) {
    _live = camera;
    _blending = false;
    // A new shot starts from its own clear place, not eased out of the last one's.
    clearance.Reset();
    if (!camera) return;
    camera->SnapNextUpdate();
    if (_posed && defaultBlend > 0.0f) {
        // From wherever the camera stands now, mid-blend included, so a switch never jumps.
        _blendFrom = OutputPose();
        _blendElapsed = 0.0f;
        _blendDuration = defaultBlend;
        _blending = true;
    }
}

void CameraBrain::Step(float deltaTime) {
    VirtualCamera* best = PickLive();
    if (best != _live.Get()) GoLive(best);
    if (!best) return;

    // Updated even while blending, so the blend heads for where the live camera is now, not where
    // it was at the switch.
    CameraPose pose = best->UpdatePose(deltaTime);
    if (_blending) {
        _blendElapsed += deltaTime;
        if (_blendElapsed + kTimeEpsilon >= _blendDuration)
            _blending = false;
        else
            pose = CameraPose::Lerp(_blendFrom, pose, EaseInOut(_blendElapsed / _blendDuration));
    }
    Write(pose);
}

CameraPose CameraBrain::OutputPose() const {
    CameraPose pose;
    pose.position = GetTransform().Position();
    pose.rotation = GetTransform().Rotation();
    if (const Camera* camera = Owner().GetComponent<Camera>()) pose.fieldOfView = camera->fieldOfView;
    return pose;
}

void CameraBrain::Write(const CameraPose& pose) {
    _wanted = pose;
    GetTransform().SetPosition(pose.position);
    GetTransform().SetRotation(pose.rotation);
    if (Camera* camera = Owner().GetComponent<Camera>()) camera->fieldOfView = pose.fieldOfView;
    _posed = true;
}

}  // namespace eng
