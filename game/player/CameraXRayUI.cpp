#include "game/player/CameraXRayUI.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/player/PlayerBone.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

glm::vec3 CameraXRayUI::Wanted() const {
    const eng::Transform* target = _target.Get();
    if (!target) return GetTransform().Position();
    // A bone's crack runs up its front: an offset fixed in the world looked at the back of it
    // whenever the body lay facing away.
    return target->Position() + target->Rotation() * _aim;
}

namespace {

// How near the sight line from `eye` to `target` passes another bone's shaft (about 40 cm long,
// along its own y axis), sampled: a few points on each are plenty to tell a clear side.
float Clearance(const glm::vec3& eye, const glm::vec3& target, const eng::Transform& bone) {
    constexpr int kSight = 10, kShaft = 5;
    constexpr float kHalfShaft = 0.2f;
    const glm::vec3 centre = bone.Position(), along = bone.Rotation() * glm::vec3(0.0f, kHalfShaft, 0.0f);
    float nearest = 1e9f;
    // The last stretch before the target is its own flesh and joints.
    for (int i = 0; i < kSight; ++i) {
        glm::vec3 p = eye + (target - eye) * (0.85f * static_cast<float>(i) / (kSight - 1));
        for (int j = 0; j < kShaft; ++j)
            nearest = std::min(nearest, glm::length(p - (centre + along * (2.0f * j / (kShaft - 1) - 1.0f))));
    }
    return nearest;
}

}  // namespace

glm::vec3 CameraXRayUI::ClearestSide(const eng::Transform& target) const {
    const eng::Transform* holder = target.Parent();
    const PlayerBone* own = holder ? holder->Owner().GetComponent<PlayerBone>() : nullptr;
    if (!own) return _offset;
    // The authored side first; then to the bone's other side, above and below, still in front. A
    // skull cracks over its crown, which only a view from above the brow shows.
    const glm::vec3 first = own->TypeBone() == TypeBone::Skull
                                ? glm::vec3(_offset.x, 0.8f * glm::length(_offset), 0.6f * _offset.z)
                                : _offset;
    const glm::vec3 sides[] = {first,
                               {-_offset.x, _offset.y, _offset.z},
                               {2.2f * _offset.x, _offset.y, 0.6f * _offset.z},
                               {-2.2f * _offset.x, _offset.y, 0.6f * _offset.z},
                               {_offset.x, _offset.y + 0.6f * _offset.z, 0.8f * _offset.z},
                               {_offset.x, _offset.y - 0.6f * _offset.z, 0.8f * _offset.z}};
    const float reach = glm::length(_offset);
    glm::vec3 best = first;
    float bestClearance = -1.0f;
    for (const glm::vec3& side : sides) {
        glm::vec3 aim = glm::length(side) > 1e-4f ? glm::normalize(side) * reach : side;
        glm::vec3 eye = target.Position() + target.Rotation() * aim;
        float clearance = 1e9f;
        for (const eng::Ref<PlayerBone>& bone : own->RigBones()) {
            const eng::Transform* centre = bone ? bone->GetBoneTransform() : nullptr;
            if (centre && centre != &target) clearance = std::min(clearance, Clearance(eye, target.Position(), *centre));
        }
        // A side well clear is as good as the authored one.
        if (clearance > bestClearance + 0.02f && bestClearance < 0.25f) {
            best = aim;
            bestClearance = clearance;
        }
    }
    return best;
}

void CameraXRayUI::OnFixedUpdate() {
    eng::Transform* target = _target.Get();
    if (!_isFollow || !target) return;
    eng::Transform& self = GetTransform();
    // A speed above one share per step jumps straight onto the offset.
    float f = std::clamp(eng::Time::fixedDeltaTime() * _speed, 0.0f, 1.0f);
    self.SetPosition(self.Position() + (Wanted() - self.Position()) * f);
    // Upright in the world where it can be; looking straight up or down, upright along the bone.
    glm::vec3 view = target->Position() - self.Position();
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    if (glm::length(view) > 1e-4f && std::abs(glm::dot(glm::normalize(view), up)) > 0.95f)
        up = target->Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    self.LookAt(target->Position(), up);
}

void CameraXRayUI::Show(eng::Transform* target) {
    _isFollow = true;
    _target = target;
    _aim = target ? ClearestSide(*target) : _offset;
    Owner().SetActive(true);
}

void CameraXRayUI::Hide() {
    _isFollow = false;
    Owner().SetActive(false);
}

void CameraXRayUI::ShowTest() { Show(_tagetTest.Get()); }
