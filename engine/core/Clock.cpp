#include "engine/core/Clock.h"

#include <algorithm>

namespace eng {

int Clock::BeginFrame(double realDt) {
    _unscaledDeltaTime = std::clamp(realDt, 0.0, kMaxUnscaledDelta);
    double scale = std::max(0.0f, timeScale);
    _deltaTime = _unscaledDeltaTime * scale;
    _unscaledTime += _unscaledDeltaTime;
    ++_frameCount;

    // Tolerance so that 50 frames of exactly 0.02 s give 50 steps despite rounding.
    constexpr double kEpsilon = 1e-9;
    _fixedAccumulator += _deltaTime;
    int steps = 0;
    while (_fixedAccumulator + kEpsilon >= fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        _fixedAccumulator -= fixedDeltaTime;
        ++steps;
    }
    // Past the cap the backlog is dropped and the frame's game time with it: the whole game slows
    // down together rather than spiralling, and game time never runs ahead of the bodies (a wait
    // or a grace period measured against one would drift from the other).
    if (steps == kMaxFixedStepsPerFrame && _fixedAccumulator > fixedDeltaTime) {
        _deltaTime -= _fixedAccumulator - fixedDeltaTime;
        _fixedAccumulator = fixedDeltaTime;
    }
    if (_fixedAccumulator < 0.0) _fixedAccumulator = 0.0;
    _time += _deltaTime;
    return steps;
}

void Clock::BeginFixedStep() {
    _inFixedStep = true;
    _fixedTime += fixedDeltaTime;
    ++_fixedStepCount;
}

}  // namespace eng
