#pragma once
// Handle to a sequence: a timeline of tweens, intervals and callbacks that plays as one tween (it
// can be delayed, eased, looped and awaited). Tweens put in a sequence are driven by it, not by the
// manager, and die with it; they must not have started yet.
//
//   eng::Sequence s = eng::Tweens::Sequence();
//   s.Append(moveUp).Join(fadeIn).AppendInterval(0.5f).AppendCallback([] {}).Insert(0.2f, spin);
//
// Build a sequence before its first update: later additions are ignored.
#include "engine/routine/Tween.h"

#include <functional>
#include <memory>

namespace eng {

class Tweens;

class Sequence : public TweenSetup<Sequence> {
public:
    Sequence() = default;

    // Adds `tween` at the end of the timeline.
    Sequence& Append(const TweenRef& tween);
    // Adds `tween` at the start time of the item added last, so both run together.
    Sequence& Join(const TweenRef& tween);
    // Adds `tween` at `atTime` seconds into the timeline.
    Sequence& Insert(float atTime, const TweenRef& tween);
    Sequence& AppendInterval(float seconds);
    // Runs `callback` when the timeline reaches its current end.
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

    // A new, empty timeline (what Tweens::Sequence() hands to the manager).
    static std::unique_ptr<TweenCore> MakeCore();

private:
    friend class Tweens;
    explicit Sequence(const TweenRef& handle) : TweenSetup<Sequence>(handle) {}
    void AddTween(double atTime, const TweenRef& tween);
    void AddCallback(double atTime, std::function<void()> callback);
};

}  // namespace eng
