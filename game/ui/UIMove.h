#pragma once
// A panel element that slides its rectangle between a hidden and a shown anchored position.
#include "engine/routine/Ease.h"
#include "game/ui/UIElementAnim.h"

#include <glm/vec3.hpp>

namespace eng {
class RectTransform;
}

class UIMove : public UIElementAnim {
public:
    // Authored.
    glm::vec3 _hidePos{0.0f};
    glm::vec3 _showPos{0.0f};
    eng::Ease _ease = eng::Ease::Linear;

    const glm::vec3& _HidePos() const { return _hidePos; }
    const glm::vec3& _ShowPos() const { return _showPos; }

    // Looks up its own rectangle.
    void OnCreate() override;
    // Always from the hide position to the show position, wherever the rectangle stands now.
    void Show() override;
    void Hide() override;

private:
    eng::RectTransform* m_curTrf = nullptr;
};
