/*
 * Moves a marker back and forth along x and reads a multiplier from where it stands. OnStart
 * places it at the first end and starts the endless sweep; Stop and Resume halt and continue it,
 * with _isRun telling them apart. Every tween is tagged with the marker, which is what lets Stop
 * kill whichever one is running.
 */
#include "game/ui/UICollectXRandom.h"

#include "engine/routine/Tweens.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <functional>

namespace {

// The Ref is captured by value and tested on each call, so a tween that outlives the marker reads
// 0 and writes nothing.
std::function<float()> XOf(const eng::Ref<eng::RectTransform>& rect) {
    return [rect] { return rect ? rect->AnchoredPosition().x : 0.0f; };
}

std::function<void(float)> SetXOf(const eng::Ref<eng::RectTransform>& rect) {
    return [rect](float x) {
        if (rect) rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
    };
}

}  // namespace

void UICollectXRandom::OnStart() {
    if (!_objectMove) return;
    _objectMove->SetAnchoredPosition({_rangleMove.x, 0.0f});
    Sweep(_rangleMove.y);
}

void UICollectXRandom::Sweep(float to) {
    eng::RectTransform* marker = _objectMove.Get();
    eng::Ref<eng::RectTransform> rect = _objectMove;
    eng::Tweens::To(XOf(rect), SetXOf(rect), to, _timeMove)
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1, eng::LoopType::Yoyo)
        .SetTarget(marker);
    _isRun = true;
}

int UICollectXRandom::GetValue() const {
    if (!_objectMove) return 2;
    float x = _objectMove->AnchoredPosition().x;
    // The narrower zone is tested first: with the default ranges, x = 50 lies in both and gives 4,
    // 100 gives 3 and 300 gives 2.
    if (_rangleValueX4.x <= x && x <= _rangleValueX4.y) return 4;
    if (_rangleValueX3.x <= x && x <= _rangleValueX3.y) return 3;
    return 2;
}

void UICollectXRandom::Stop() {
    _isRun = false;
    if (_objectMove) eng::Tweens::Kill(_objectMove.Get());
}

void UICollectXRandom::Resume() {
    if (_isRun || !_objectMove) return;
    _isRun = true;
    eng::RectTransform* marker = _objectMove.Get();
    eng::Ref<eng::RectTransform> rect = _objectMove;
    // The rest of the way to the far end at the sweep's own speed, then back into the sweep.
    const float span = std::abs(_rangleMove.y - _rangleMove.x);
    // With the default range and 1 s sweep, a marker at 200 has 200 of 800 units left and takes
    // 0.25 s.
    const float left = std::abs(_rangleMove.y - marker->AnchoredPosition().x);
    const float seconds = span > 0.0f ? _timeMove * left / span : 0.0f;
    eng::Ref<UICollectXRandom> self(this);
    eng::Tweens::To(XOf(rect), SetXOf(rect), _rangleMove.y, seconds)
        .SetEase(eng::Ease::Linear)
        .SetTarget(marker)
        .OnComplete([self] {
            // By now the marker stands at the second end, so the sweep heads for the first.
            if (!self || !self->_isRun || !self->_objectMove) return;
            self->Sweep(self->_rangleMove.x);
        });
}
