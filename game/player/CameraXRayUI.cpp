/*
 * Eases toward an offset from its target on physics steps, with the follow flag and the object's
 * active state switched together.
 */
#include "game/player/CameraXRayUI.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>

void CameraXRayUI::OnFixedUpdate() {
    eng::Transform* target = _target.Get();
    if (!_isFollow || !target) return;
    eng::Transform& self = GetTransform();
    glm::vec3 wanted = target->Position() + _offset;
    // A speed above one share per step jumps straight onto the offset.
    float f = std::clamp(eng::Time::fixedDeltaTime() * _speed, 0.0f, 1.0f);
    // A speed of 10 with a step of 0.02 s closes a fifth of the remaining gap.
    self.SetPosition(self.Position() + (wanted - self.Position()) * f);
    self.LookAt(target->Position());
}

void CameraXRayUI::Show(eng::Transform* target) {
    // The flag and target are set before the object is activated, so activation already finds them
    // in place.
    _isFollow = true;
    _target = target;
    Owner().SetActive(true);
}

void CameraXRayUI::Hide() {
    _isFollow = false;
    Owner().SetActive(false);
}

void CameraXRayUI::ShowTest() { Show(_tagetTest.Get()); }
