#pragma once
// Tells authored events when its object's renderer comes into a camera's view and when it leaves
// every view. Visibility is what the renderer drew in the frame before: a runtime that draws
// nothing (headless) never sees anything, so there neither action runs.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/Action.h"

namespace eng {
class Renderer;
}

class VisibleRenderEvent : public eng::Component {
public:
    // Authored; each optional.
    Action OnVisible;
    Action OnInvisible;

    // Finds the renderer on its object.
    void OnCreate() override;
    // Compares the renderer's visibility in the last drawn frame with what it reported before.
    void OnUpdate() override;

    bool IsVisible() const { return _visible; }

private:
    eng::Ref<eng::Renderer> _renderer;
    bool _visible = false;
};
