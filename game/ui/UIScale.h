#pragma once
// A panel element that scales in and out.
#include "engine/routine/Ease.h"
#include "game/ui/UIElementAnim.h"

#include <glm/vec3.hpp>

namespace eng {
class Transform;
}

class UIScale : public UIElementAnim {
public:
    // Authored.
    glm::vec3 _hidePos{0.0f};
    glm::vec3 _showPos{1.0f};
    eng::Ease _easeShow = eng::Ease::OutBack;
    eng::Ease _easeHide = eng::Ease::Linear;

    const glm::vec3& _HidePos() const { return _hidePos; }
    const glm::vec3& _ShowPos() const { return _showPos; }

    // Looks up its own transform.
    void OnCreate() override;
    // Always from the hide scale to the show scale, wherever the element stands now.
    void Show() override;
    void Hide() override;

private:
    eng::Transform* m_curTrf = nullptr;
};
