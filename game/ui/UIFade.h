#pragma once
// A panel element that fades its image in when the panel shows; hiding leaves the colour as it is.
#include "engine/routine/Ease.h"
#include "game/ui/UIElementAnim.h"

#include <glm/vec4.hpp>

namespace eng {
class Image;
}

class UIFade : public UIElementAnim {
public:
    // Authored.
    glm::vec4 _hideValue{1.0f, 1.0f, 1.0f, 0.0f};
    glm::vec4 _showValue{1.0f};
    eng::Ease _ease = eng::Ease::Linear;

    // Looks up its own image.
    void OnCreate() override;
    // Replaces a show still running, so every show plays from the hide colour.
    void Show() override;
    // The image keeps its colour while the panel's hide time runs out.
    void Hide() override {}

private:
    eng::Image* m_curImg = nullptr;
};
