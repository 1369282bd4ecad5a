/*
 * Links a graphic to its rectangle and nearest canvas, and works out its final colour.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform& Graphic::Rect() { return RectTransform::Of(Owner()); }

void Graphic::OnCreate() { RectTransform::Of(Owner()); }

Canvas* Graphic::GetCanvas() const { return Owner().GetComponentInParent<Canvas>(); }

glm::vec4 Graphic::DisplayedColor() const {
    // A channel of 0.5 under a tint of 0.5 gives 0.25; groups then scale alpha only.
    glm::vec4 c = color * _tint;
    c.w *= CanvasGroup::GroupAlpha(Owner());
    return c;
}

}  // namespace eng
