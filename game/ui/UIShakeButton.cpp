/*
 * Starts a looping rotation shake on enable and kills the transform's tweens on disable, so none
 * runs on.
 */
#include "game/ui/UIShakeButton.h"

#include "engine/core/SceneObject.h"
#include "engine/routine/Tweens.h"

void UIShakeButton::OnEnable() {
    eng::Tweens::ShakeRotation(GetTransform(), _duration, _shakingRotation, 10, 90.0f, true)
        .SetLoops(_numLoopPerShake, eng::LoopType::Yoyo);
}

void UIShakeButton::OnDisable() { eng::Tweens::Kill(&GetTransform()); }
