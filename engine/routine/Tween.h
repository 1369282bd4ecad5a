#pragma once
// Handles to tweens. A handle is a small value that may be kept across frames: once its tween has
// finished or was killed (or the runtime that ran it is gone) it reads as inactive and ignores every
// call, so a kept handle never dangles. Settings chain:
//
//   eng::Tweens::LocalMove(GetTransform(), {0, 2, 0}, 0.5f)
//       .SetEase(eng::Ease::OutBack).SetDelay(0.2f).SetLoops(-1, eng::LoopType::Yoyo)
//       .SetUpdate(true)  // unscaled clock
//       .OnUpdate([] {}).OnComplete([] {});
//
// `Tween` holds any tween or sequence; `TweenOf<T>` (TweenOf.h) adds the value overrides; `Sequence`
// (Sequence.h) builds timelines.
#include "engine/core/Life.h"
#include "engine/routine/Ease.h"

#include <cstdint>
#include <functional>

namespace eng {

class TweenCore;
class TweenManager;

enum class LoopType : uint8_t {
    Restart,      // every loop plays from the start value again
    Yoyo,         // odd loops play backwards (ping-pong)
    Incremental,  // every loop continues from where the previous one ended
};

class TweenRef {
public:
    TweenRef() = default;

    // True while the tween runs or waits out its delay; a tween inside a sequence is active as long as
    // the sequence is.
    bool IsActive() const;
    // Stops the tween where it stands. With `complete`, it first jumps to its end value and runs
    // OnComplete (an endless loop ends at the end of its current loop).
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    bool operator==(const TweenRef& other) const;
    bool operator!=(const TweenRef& other) const { return !(*this == other); }

protected:
    // Null once the tween is gone.
    TweenCore* Core() const;

    void DoSetEase(Ease ease);
    void DoSetDelay(float seconds);
    void DoSetLoops(int loops, LoopType type);
    void DoSetUpdate(bool unscaled);
    void DoOnUpdate(std::function<void()> callback);
    void DoOnComplete(std::function<void()> callback);
    void DoSetTarget(const void* id, const Life* life);

private:
    friend class TweenManager;
    friend class Sequence;
    TweenRef(TweenManager* manager, const Life& managerLife, uint32_t slot, uint32_t generation)
        : _manager(manager), _managerLife(managerLife), _slot(slot), _generation(generation) {}

    TweenManager* _manager = nullptr;
    Life _managerLife;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

// The settings every kind of tween shares, returning the concrete handle so calls chain.
template <class Self> class TweenSetup : public TweenRef {
public:
    TweenSetup() = default;
    TweenSetup(const TweenRef& other) : TweenRef(other) {}

    // Default: the global default ease for tweens (OutQuad unless changed), Linear for sequences.
    Self& SetEase(Ease ease) {
        DoSetEase(ease);
        return Me();
    }
    // Seconds to wait, once, before the first loop; start values are captured when it ends.
    Self& SetDelay(float seconds) {
        DoSetDelay(seconds);
        return Me();
    }
    // `loops` -1 loops forever; 0 counts as 1.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        DoSetLoops(loops, type);
        return Me();
    }
    // True: run on unscaled frame time, ignoring the time scale.
    Self& SetUpdate(bool unscaled) {
        DoSetUpdate(unscaled);
        return Me();
    }
    // Runs after every frame that moved the tween (not during its delay).
    Self& OnUpdate(std::function<void()> callback) {
        DoOnUpdate(std::move(callback));
        return Me();
    }
    // Runs once, at the natural end of the last loop (or on Complete / Kill(true)).
    Self& OnComplete(std::function<void()> callback) {
        DoOnComplete(std::move(callback));
        return Me();
    }

    // Binds the tween to an engine object: it is what Kill(target) matches, and the tween dies
    // silently, without calling its setter again, once the object is destroyed.
    template <class T>
    requires requires(const T& t) { t.GetLife(); }
    Self& SetTarget(const T* object) {
        if (object)
            DoSetTarget(object, &object->GetLife());
        else
            DoSetTarget(nullptr, nullptr);
        return Me();
    }
    // A target that is only an id for Kill(target), with no lifetime of its own.
    Self& SetTarget(const void* id) {
        DoSetTarget(id, nullptr);
        return Me();
    }
    // An id for Kill(target), dying with `life`.
    Self& SetTarget(const void* id, const Life& life) {
        DoSetTarget(id, &life);
        return Me();
    }

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

// A handle to any tween or sequence: what a component keeps to kill or await it later.
class Tween : public TweenSetup<Tween> {
public:
    Tween() = default;
    Tween(const TweenRef& other) : TweenSetup<Tween>(other) {}
};

}  // namespace eng
