/*
 * Reads the system clock until a moment is set, then that moment plus the unscaled game time
 * passed since. Now and Instant share this sum, but Now drops the fraction and clamps.
 */
#include "engine/core/WallClock.h"

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"

#include <cmath>
#include <ctime>

namespace eng {

LocalTime WallClock::Now() const {
    // Set to second 100 at game time 5, the clock sums to 102.6 at game time 7.6 and reads second
    // 102.
    if (_setAt)
        return LocalTime::FromSeconds(static_cast<int64_t>(std::floor(_setSeconds + _clock.unscaledTime() - *_setAt)))
            .Clamped();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    LocalTime t;
    // tm counts years from 1900 and months from 0.
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    return t.Clamped();
}

std::chrono::system_clock::time_point WallClock::Instant() const {
    if (!_setAt) return std::chrono::system_clock::now();
    auto since = std::chrono::duration<double>(_setSeconds + _clock.unscaledTime() - *_setAt);
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(since));
}

void WallClock::Set(const LocalTime& time) {
    _setSeconds = static_cast<double>(time.Seconds());
    _setAt = _clock.unscaledTime();
}

void WallClock::Advance(double seconds) {
    // Moves the base and keeps _setAt, so frame time goes on adding up.
    if (_setAt) _setSeconds += seconds;
}

LocalTime WallClock::CurrentNow() { return Runtime::Require().GetWallClock().Now(); }

}  // namespace eng
