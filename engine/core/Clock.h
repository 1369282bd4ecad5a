#pragma once
// The runtime's clocks. Game time is a double so that summing frame times never misses a wait by a
// frame; the fixed loop steps 0.02 s of scaled time, at most a bounded number of times per frame
// (past that, the frame's scaled time is cut to what the steps ran: the game slows down).
#include <cmath>
#include <cstdint>

namespace eng {

// Authored durations are floats: 0.3f is 0.30000001 s, which would stretch a wait by a whole frame.
// Rounding to the microsecond gives back the number the author wrote.
inline double Seconds(float seconds) {
    return seconds > 0.0f ? std::round(static_cast<double>(seconds) * 1e6) / 1e6 : 0.0;
}

class Clock {
public:
    static constexpr double kMaxUnscaledDelta = 1.0 / 3.0;
    // Enough for the longest frame at normal speed (17 x 0.02 s >= 1/3 s): a slow frame runs more
    // steps; only fast-forwarded time past that is cut.
    static constexpr int kMaxFixedStepsPerFrame = 17;

    // Starts a frame of `realDt` seconds; returns how many fixed steps the frame runs.
    int BeginFrame(double realDt);
    void BeginFixedStep();
    void EndFixedSteps() { _inFixedStep = false; }

    double deltaTime() const { return _inFixedStep ? fixedDeltaTime : _deltaTime; }
    double unscaledDeltaTime() const { return _unscaledDeltaTime; }
    double time() const { return _inFixedStep ? _fixedTime : _time; }
    double unscaledTime() const { return _unscaledTime; }
    double fixedTime() const { return _fixedTime; }
    uint64_t frameCount() const { return _frameCount; }
    uint64_t fixedStepCount() const { return _fixedStepCount; }
    bool inFixedTimeStep() const { return _inFixedStep; }

    float timeScale = 1.0f;
    double fixedDeltaTime = 0.02;
    int targetFrameRate = -1;

private:
    double _deltaTime = 0.0;
    double _unscaledDeltaTime = 0.0;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    double _fixedTime = 0.0;
    double _fixedAccumulator = 0.0;
    uint64_t _frameCount = 0;
    uint64_t _fixedStepCount = 0;
    bool _inFixedStep = false;
};

}  // namespace eng
