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
    eng::Ref<eng::SceneObject> target = object;
    Invoke(
        [target] {
            if (target) target->SetActive(true);
        },
        seconds);
}

void PanelBase::RunTimer(float seconds, Action done) {
    // Bound to nothing, so it outlives a hide that starts meanwhile; a zero timer ends at the next
    // tween update, never inside this call.
    eng::Tweens::Value(0.0f, seconds, seconds, [](const float&) {}).OnComplete(std::move(done));
}
