#pragma once
// Static access to the current runtime's clock.
#include <cstdint>

namespace eng {

class Time {
public:
    // Scaled frame time (the fixed step inside OnFixedUpdate).
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup() { return unscaledTime(); }
    static float fixedDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static uint64_t frameCount();
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
};

}  // namespace eng
