/*
 * Covers a clamped share of the remaining gap each late update: at 0.25, a gap of 8 leaves 6, then
 * 4.5.
 */
#include "game/player/FollowObject.h"

#include <algorithm>

void FollowObject::OnLateUpdate() {
    eng::Transform* target = _target.Get();
    if (!target) return;
    glm::vec3 position = GetTransform().Position();
    glm::vec3 wanted(target->Position().x, target->Position().y, 0.0f);
    GetTransform().SetPosition(position + (wanted - position) * std::clamp(_valueLerp, 0.0f, 1.0f));
}

void FollowObject::SetTargert(eng::Transform*) {}
