/*
 * Turns pointer callbacks into hover and press flags and derives the state and the tint from them
 * and the interactable checks. The handlers repaint at once, while the late update repaints every
 * frame, since a canvas group above can change without a pointer event.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eng {

bool Button::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(Owner()); }

// The first match wins: a button both hovered and held is Pressed, and a blocked one is Disabled
// even while held.
Button::State Button::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (_pressed) return State::Pressed;
    if (_hovered) return State::Highlighted;
    return State::Normal;
}

Graphic* Button::Target() {
    // Looked up again for as long as the reference is empty, so a graphic added after creation is
    // still found.
    if (!targetGraphic) targetGraphic = Owner().GetComponent<Graphic>();
    return targetGraphic.Get();
}

void Button::ApplyTint(State state) {
    if (transition != Transition::ColorTint) return;
    Graphic* graphic = Target();
    if (!graphic) return;
    glm::vec4 tint = colors.normalColor;
    switch (state) {
    case State::Normal: break;
    case State::Highlighted: tint = colors.highlightedColor; break;
    case State::Pressed: tint = colors.pressedColor; break;
    case State::Disabled: tint = colors.disabledColor; break;
    }
    graphic->SetTintColor(tint * colors.colorMultiplier);
}

void Button::OnCreate() { Target(); }
void Button::OnEnable() { ApplyTint(CurrentState()); }
void Button::OnLateUpdate() { ApplyTint(CurrentState()); }

void Button::OnDisable() {
    _pressed = _hovered = false;
    ApplyTint(State::Normal);
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    ApplyTint(CurrentState());
}

// No interactable check here, so a button blocked while held does not stay pressed.
void Button::OnPointerUp(PointerEventData&) {
    _pressed = false;
    ApplyTint(CurrentState());
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerEnter(PointerEventData&) {
    _hovered = true;
    ApplyTint(CurrentState());
}

void Button::OnPointerExit(PointerEventData&) {
    _hovered = false;
    ApplyTint(CurrentState());
}

}  // namespace eng
