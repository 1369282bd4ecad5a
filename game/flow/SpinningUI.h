#pragma once
// Turns its rectangle about the axis facing the viewer: the loading spinner.
#include "engine/core/Component.h"

namespace eng {
class RectTransform;
}

class SpinningUI : public eng::Component {
public:
    // Authored, degrees per second.
    float rotateSpeed = 200.0f;

    // Takes its own rectangle.
    void OnStart() override;
    void OnUpdate() override;

private:
    eng::RectTransform* rectComponent = nullptr;
};
