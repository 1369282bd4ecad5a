/*
 * Starts one endless tween on the object's own transform and later stops it by passing that same
 * transform to Kill.
 */
#include "game/support/MoveBetweenTwoPoint.h"

#include "engine/routine/Tweens.h"

void MoveBetweenTwoPoint::OnStart() {
    if (!_point1 || !_point2) return;
    GetTransform().SetPosition(_point1->Position());
    eng::Tweens::Move(GetTransform(), _point2->Position(), _timeMove)
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1, eng::LoopType::Yoyo);
}

void MoveBetweenTwoPoint::OnDisable() { eng::Tweens::Kill(&GetTransform()); }
