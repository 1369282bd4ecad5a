/*
 * Enabling starts an endless tween and disabling kills it. The two must stay paired, because a
 * tween with -1 loops does not finish by itself.
 */
#include "game/support/AutoMoveUI.h"

#include "engine/core/SceneObject.h"
#include "engine/routine/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

void AutoMoveUI::OnEnable() {
    eng::RectTransform& rect = eng::RectTransform::Of(Owner());
    // Sets the starting point first, so a re-enabled element does not resume from where it
    // stopped.
    rect.SetAnchoredPosition3D(_posFrom);
    eng::UiTweens::AnchorPos3D(rect, _posTo, _timeMove)
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1, eng::LoopType::Yoyo);
}

void AutoMoveUI::OnDisable() {
    if (auto* rect = Owner().GetComponent<eng::RectTransform>()) eng::Tweens::Kill(rect);
}
