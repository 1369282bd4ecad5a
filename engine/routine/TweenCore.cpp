/*
 * Turns a clock time into a loop and a position within it, and moves a tween there. Goto spends
 * the delay, runs Startup once, passes the old and new positions to Advance, then runs the
 * callbacks. Startup, Advance and onUpdate may end in a kill, so killed is tested after each.
 */
#include "engine/routine/TweenCore.h"

#include <algorithm>
#include <limits>

namespace eng {

int TweenCore::EffectiveLoops() const {
    if (duration <= 0.0) return 1;
    if (loops < 0) return -1;
    return std::max(1, loops);
}

double TweenCore::FullDuration() const {
    int count = EffectiveLoops();
    if (count < 0) return std::numeric_limits<double>::infinity();
    return delay + std::max(0.0, duration) * count;
}

TweenCore::LoopPosition TweenCore::Locate(double time) const {
    double played = time - delay;
    if (played <= 0.0 || duration <= 0.0) return {0, 0.0};
    int count = EffectiveLoops();
    // A time just short of a boundary counts as the next loop: with duration 0.5, played
    // 0.9999999999 gives loop 2, and max() lifts the tiny negative position to 0.
    double loop = std::floor((played + kEpsilon) / duration);
    if (count > 0 && loop >= count) return {count - 1, duration};
    return {static_cast<int64_t>(loop), std::max(0.0, played - loop * duration)};
}

double TweenCore::Progress(const LoopPosition& at) const {
    double t = duration > 0.0 ? at.position / duration : 1.0;
    if (loopType == LoopType::Yoyo && (at.loop & 1) != 0) t = 1.0 - t;
    return EvaluateEase(ease, t);
}

void TweenCore::Advance(const LoopPosition&, const LoopPosition& to, bool, bool) { Apply(to); }

bool TweenCore::Goto(double time, bool quiet) {
    double previous = elapsed;
    bool fresh = false;
    if (!started) {
        elapsed = std::clamp(time, 0.0, FullDuration());
        if (elapsed + kEpsilon < delay) return true;
        started = true;
        fresh = true;
        Startup();  // a sequence fixes its length here
        if (killed) return false;
    }
    double full = FullDuration();
    elapsed = std::clamp(time, 0.0, full);
    // A first move goes on even if the clock stood still; otherwise a tween without delay or
    // length would not write its value.
    if (!fresh && elapsed == previous) return true;

    Advance(Locate(previous), Locate(elapsed), fresh, quiet);
    if (killed) return false;
    if (!quiet && onUpdate) {
        onUpdate();
        if (killed) return false;
    }
    bool atEnd = elapsed + kEpsilon >= full;
    if (!atEnd) {
        completeFired = false;  // rewound by a looping sequence: it may complete again
    } else if (!quiet && !completeFired) {
        completeFired = true;
        if (onComplete) onComplete();
    }
    return !killed;
}

}  // namespace eng
