#pragma once
// The on-screen stick. A press on its area grabs it; dragging moves the handle within the
// background's radius and sets Horizontal()/Vertical() in -1..1 (the offset over the radius,
// clamped to the unit circle, zero inside the dead zone); releasing returns them to 0. While no
// drag is active, the arrow keys and WASD feed it, so the desktop build plays with the keyboard.
//
// Snapping makes an axis read -1, 0 or 1: the stick then points in one of eight directions, and an
// axis reads 0 when the stick is within 22.5 degrees of the other axis.
// A Floating stick moves its background to where the press landed and back when released.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

#include <glm/vec2.hpp>

namespace eng {

class RectTransform;

class Joystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    enum class Mode { Fixed, Floating };

    Mode mode = Mode::Fixed;
    Ref<RectTransform> background;  // its own rectangle when left empty
    Ref<RectTransform> handle;      // optional: a child of the background, anchored at its centre
    float handleRange = 1.0f;       // how far the handle travels, in background radii
    float deadZone = 0.0f;
    bool snapX = false;
    bool snapY = false;
    bool keyboardInput = true;

    // The values as of now: a drag, or the keys when nothing drags.
    float Horizontal() const;
    float Vertical() const;
    glm::vec2 Direction() const { return {Horizontal(), Vertical()}; }
    bool IsDragging() const { return _dragging; }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    // A stick switched off mid-drag lets go.
    void OnDisable() override;

private:
    glm::vec2 Raw() const;
    float Snap(float value, bool horizontal) const;
    RectTransform* Background();
    bool MovesBackground() const;
    void Track(glm::vec2 screenPoint);
    void Release();

    glm::vec2 _input{0.0f};
    glm::vec2 _restPosition{0.0f};
    int _pointerId = -1;
    bool _dragging = false;
};

}  // namespace eng
