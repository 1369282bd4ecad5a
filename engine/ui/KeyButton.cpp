/*
 * Stands in for a tap on a button by running its onClick, but only after a raycast at the button's
 * centre lands on the button or something inside it.
 */
#include "engine/ui/KeyButton.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng {

Button* KeyButton::Pressable() {
    if (!button) button = Owner().GetComponent<Button>();
    Button* target = button.Get();
    if (!target || !target->IsActiveAndEnabled() || !target->IsInteractable()) return nullptr;
    // Where a finger would press it, the button itself (or its caption) is on top.
    Graphic* top = EventSystem::Current().Raycast(RectTransform::Of(target->Owner()).ScreenCenter());
    // The hit may be a child such as the caption, so climb from it to the button's object. With no
    // hit, t starts null and nothing is pressable.
    for (Transform* t = top ? &top->GetTransform() : nullptr; t; t = t->Parent())
        if (&t->Owner() == &target->Owner()) return target;
    return nullptr;
}

bool KeyButton::Press() {
    Button* target = Pressable();
    if (!target) return false;
    target->onClick.Invoke();
    return true;
}

void KeyButton::OnEnable() { Runtime::Require().GetEventSystem().Register(*this); }
void KeyButton::OnDisable() { Runtime::Require().GetEventSystem().Unregister(*this); }

}  // namespace eng
