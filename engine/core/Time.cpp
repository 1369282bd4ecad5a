/*
 * Forwards each call to the clock of the runtime that Runtime::Require() returns, looked up afresh
 * every time, so no state is kept here. Frame deltas and the fixed step are narrowed to float,
 * while running times stay double to keep precision as they grow.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

#include <algorithm>

namespace eng {

float Time::deltaTime() { return static_cast<float>(Runtime::Require().GetClock().deltaTime()); }
float Time::unscaledDeltaTime() {
    return static_cast<float>(Runtime::Require().GetClock().unscaledDeltaTime());
}
double Time::time() { return Runtime::Require().GetClock().time(); }
double Time::unscaledTime() { return Runtime::Require().GetClock().unscaledTime(); }
float Time::fixedDeltaTime() { return static_cast<float>(Runtime::Require().GetClock().fixedDeltaTime); }
float Time::timeScale() { return Runtime::Require().GetClock().timeScale; }
// A negative scale is stored as 0: -0.5 becomes 0.
void Time::setTimeScale(float scale) { Runtime::Require().GetClock().timeScale = std::max(0.0f, scale); }
uint64_t Time::frameCount() { return Runtime::Require().GetClock().frameCount(); }
int Time::targetFrameRate() { return Runtime::Require().GetClock().targetFrameRate; }
void Time::setTargetFrameRate(int fps) { Runtime::Require().GetClock().targetFrameRate = fps; }

}  // namespace eng
