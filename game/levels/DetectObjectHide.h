#pragma once
// Keeps the character in view: every frame the hideable prop nearest on the line from this object
// (the camera) to the character is switched off, and the one switched off before comes back.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/levels/LayerMask.h"

namespace eng {
class SceneObject;
}

class DetectObjectHide : public eng::Component {
public:
    // Authored.
    LayerMask _layerCheck;             // layers of the props that can hide
    eng::Ref<eng::Transform> _target;  // what must stay visible

    // Brings back the prop hidden last frame, then hides whatever blocks the view now. After the
    // updates, so it sees where the camera director (on the same object, before it) put the camera.
    void OnLateUpdate() override;

    eng::SceneObject* CurrentHide() const { return _currentHide.Get(); }

private:
    eng::Ray _ray;  // the last test
    eng::Ref<eng::SceneObject> _currentHide;
};
