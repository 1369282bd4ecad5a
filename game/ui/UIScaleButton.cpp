/*
 * The pulse loops without end, so OnDisable has to kill it, finding it by the transform it
 * animates.
 */
#include "game/ui/UIScaleButton.h"

#include "engine/core/SceneObject.h"
#include "engine/routine/Tweens.h"

void UIScaleButton::OnStart() {
    eng::Tweens::Scale(GetTransform(), _valueScale, _time).SetEase(_ease).SetLoops(-1, eng::LoopType::Yoyo);
}

void UIScaleButton::OnDisable() { eng::Tweens::Kill(&GetTransform()); }
