/*
 * Enabling schedules the measurement that raises the active flag; until then, and after disabling,
 * late updates leave the object alone.
 */
#include "game/player/FollowTransformY.h"

void FollowTransformY::OnEnable() {
    // Disabling stops the pending call with the component's other Invokes.
    Invoke(
        [this] {
            _isActive = true;
            if (eng::Transform* target = _target.Get())
                _offset = target->Position() - GetTransform().Position();
        },
        kMeasureDelay);
}

void FollowTransformY::OnDisable() { _isActive = false; }

void FollowTransformY::OnLateUpdate() {
    eng::Transform* target = _target.Get();
    if (!_isActive || !target) return;
    glm::vec3 position = GetTransform().Position();
    // With the target at 5 and the object at 3 the offset is 2, so a target at 9 puts the object
    // at 7.
    GetTransform().SetPosition({position.x, target->Position().y - _offset.y, position.z});
}
