#include "game/ui/PanelBase.h"

#include "engine/core/SceneObject.h"
#include "engine/routine/Tweens.h"
#include "game/ui/UIElementAnim.h"

#include <algorithm>

void PanelBase::ActiveMe(Action callBack) {
    if (!Owner().ActiveSelf()) Owner().SetActive(true);
    Show([callBack] {
        if (callBack) callBack();
    });
}

void PanelBase::DeActiveMe(Action callBack) {
    eng::Ref<eng::SceneObject> object(&Owner());
    Hide([object, callBack] {
        if (object && object->ActiveSelf()) object->SetActive(false);
        if (callBack) callBack();
    });
}

void PanelBase::Show(Action done) {
    float longest = 0.0f;
    for (const eng::Ref<UIElementAnim>& element : m_elementAnims) {
        UIElementAnim* anim = element.Get();
        if (!anim) continue;
        // An element that skips its tween because it is switched off still counts.
        longest = std::max(longest, anim->DurationShow());
        anim->Show();
    }
    RunTimer(longest, std::move(done));
}

void PanelBase::Hide(Action done) {
    float longest = 0.0f;
    for (const eng::Ref<UIElementAnim>& element : m_elementAnims) {
        UIElementAnim* anim = element.Get();
        if (!anim) continue;
        longest = std::max(longest, anim->DurationHide());
        anim->Hide();
    }
    RunTimer(longest, std::move(done));
}

void PanelBase::HideFor(const eng::Ref<eng::SceneObject>& object, float seconds) {
    if (!object) return;
    object->SetActive(false);
    const unsigned serial = ++_heldSerial;
    std::erase_if(_heldBack, [&](const HeldBack& held) { return !held.object || held.object == object; });
    _heldBack.push_back({object, serial});
    // A timer bound to nothing rather than an Invoke: a replay puts the panel's canvas away for a
    // while, and that must not cancel the button's return.
    eng::Ref<PanelBase> self(this);
    eng::Ref<eng::SceneObject> target = object;
    RunTimer(seconds, [self, target, serial] {
        PanelBase* panel = self.Get();
        eng::SceneObject* shown = target.Get();
        if (!panel || !shown) return;
        for (const HeldBack& held : panel->_heldBack)
            if (held.object == target && held.serial == serial) shown->SetActive(true);
    });
}

void PanelBase::RunTimer(float seconds, Action done) {
    // Bound to nothing, so it outlives a hide that starts meanwhile; a zero timer ends at the next
    // tween update, never inside this call.
    eng::Tweens::Value(0.0f, seconds, seconds, [](const float&) {}).OnComplete(std::move(done));
}
