#pragma once
// Base of everything the UI draws: a colour and whether pointer hits stop at it.
#include "engine/core/Component.h"

#include <glm/vec4.hpp>

namespace eng {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    // False lets pointer events pass through to whatever lies below.
    bool raycastTarget = true;

    RectTransform& Rect();
    // Gives the object its RectTransform: a graphic needs a rectangle to be drawn or hit.
    void OnCreate() override;
    // The nearest canvas up the tree, or null.
    Canvas* GetCanvas() const;

    // The colour a button's transition lays over this graphic.
    glm::vec4 TintColor() const { return _tint; }
    void SetTintColor(const glm::vec4& tint) { _tint = tint; }
    // What the renderer draws: colour times tint, with the alpha of the enclosing canvas groups.
    glm::vec4 DisplayedColor() const;

private:
    glm::vec4 _tint{1.0f};
};

}  // namespace eng
