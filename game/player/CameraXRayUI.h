#pragma once
// The camera of the in-game X-ray window: shown on a breaking bone, it eases after it on every
// physics step and keeps looking at it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <glm/vec3.hpp>

class CameraXRayUI : public eng::Component {
public:
    // Authored.
    glm::vec3 _offset{0.0f};  // where the camera stands relative to the target
    float _speed = 0.0f;      // share of the way covered per second
    eng::Ref<eng::Transform> _tagetTest;

    // Follows the target while shown.
    void OnFixedUpdate() override;

    // Starts following `target` and switches the camera on.
    void Show(eng::Transform* target);
    // Stops following and switches the camera off.
    void Hide();
    // A test control: Show on the authored test target.
    void ShowTest();

    bool IsFollow() const { return _isFollow; }
    eng::Transform* Target() const { return _target.Get(); }

private:
    bool _isFollow = false;
    eng::Ref<eng::Transform> _target;
};
