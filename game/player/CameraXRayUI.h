#pragma once
// The camera of the in-game X-ray window: shown on a breaking bone, it eases after it on every
// physics step and keeps looking at it from the bone's front, where its crack opens, however the
// body lies.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <glm/vec3.hpp>

class CameraXRayUI : public eng::Component {
public:
    // Authored.
    glm::vec3 _offset{0.0f};  // where the camera stands in the target's own axes (+z its front)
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
    // Where the camera is headed for: the chosen side of the offset, turned with the target.
    glm::vec3 Wanted() const;
    // The offset it stands at in the target's axes: of the sides around the bone's front, the one
    // whose view of it the rig's other bones block least, chosen as it is shown.
    glm::vec3 Aim() const { return _aim; }
    eng::Transform* Target() const { return _target.Get(); }

private:
    glm::vec3 ClearestSide(const eng::Transform& target) const;

    glm::vec3 _aim{0.0f};
    bool _isFollow = false;
    eng::Ref<eng::Transform> _target;
};
