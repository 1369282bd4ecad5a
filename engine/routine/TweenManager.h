#pragma once
// Owns and advances the tweens of a runtime. Each frame, after routines, every top-level tween moves
// on its clock (scaled by default, unscaled on request); tweens inside a sequence are moved by it.
// Tweens created during the pass get their first update in the next pass. Killed tweens are freed
// only between passes, so a callback may kill or create tweens, itself included, at any time.
// Game code uses the Tweens facade (Tweens.h) rather than this class.
#include "engine/core/Life.h"
#include "engine/core/Rng.h"
#include "engine/routine/Ease.h"
#include "engine/routine/Tween.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class TweenCore;

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Update(double scaledDt, double unscaledDt);
    // Kills every tween without completing it.
    void KillAll();
    // Kills the top-level tweens whose target is `target` (completing them first if asked); returns
    // how many.
    int Kill(const void* target, bool complete = false);
    bool IsTweening(const void* target) const;
    // Live top-level tweens and sequences.
    size_t ActiveCount() const;

    Ease DefaultEase() const { return _defaultEase; }
    void SetDefaultEase(Ease ease) { _defaultEase = ease; }

    // For handles and tween factories.
    TweenRef Add(std::unique_ptr<TweenCore> core);
    TweenCore* Find(uint32_t slot, uint32_t generation) const;
    void Kill(TweenCore& core, bool complete);
    // Hands `core` to the sequence `parent`, which drives it from now on.
    void Adopt(TweenCore& parent, TweenCore& core);
    Rng& ShakeRandom() { return _shakeRandom; }

private:
    struct Slot {
        std::unique_ptr<TweenCore> core;
        uint32_t generation = 0;
    };

    void Complete(TweenCore& core);
    void Release(TweenCore& core);
    void Collect();

    std::vector<Slot> _slots;
    std::vector<uint32_t> _freeSlots;
    std::vector<TweenCore*> _active;  // creation order; killed and adopted ones leave at Collect
    std::vector<std::unique_ptr<TweenCore>> _dead;
    Ease _defaultEase = Ease::OutQuad;
    Rng _shakeRandom{0x7ee75u};
    Life _life = Life::Make();
    bool _updating = false;
    bool _needsCollect = false;
};

}  // namespace eng
