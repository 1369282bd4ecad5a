/*
 * A looping tween moves the marker, and GetValue derives the multiplier from its position at the
 * moment of the call. While the sweep runs, two calls can therefore give different answers; after
 * Stop the position holds and so does the result.
 */
#include "game/ui/UICollectXRandom.h"

#include "engine/routine/Tweens.h"
#include "engine/ui/RectTransform.h"

void UICollectXRandom::OnStart() {
    if (!_objectMove) return;
    eng::RectTransform* marker = _objectMove.Get();
    marker->SetAnchoredPosition({_rangleMove.x, 0.0f});
    // The tween's callbacks hold this reference and test it on each use, so they do not touch a
    // marker that is gone.
    eng::Ref<eng::RectTransform> rect = _objectMove;
    eng::Tweens::To([rect] { return rect ? rect->AnchoredPosition().x : 0.0f; },
                    [rect](float x) {
                        if (rect) rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
                    },
                    _rangleMove.y, _timeMove)
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1, eng::LoopType::Yoyo)
        .SetTarget(marker);
    _isRun = true;
}

int UICollectXRandom::GetValue() const {
    if (!_objectMove) return 2;
    float x = _objectMove->AnchoredPosition().x;
    // The narrower zone is tested first because the default zones nest: x 50 lies in both and
    // gives 4, 100 gives 3 and 300 gives 2.
    if (_rangleValueX4.x <= x && x <= _rangleValueX4.y) return 4;
    if (_rangleValueX3.x <= x && x <= _rangleValueX3.y) return 3;
    return 2;
}

void UICollectXRandom::Stop() {
    _isRun = false;
    if (_objectMove) eng::Tweens::Kill(_objectMove.Get());
}
