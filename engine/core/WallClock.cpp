#include "engine/core/WallClock.h"

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"

#include <cmath>
#include <ctime>

namespace eng {

LocalTime WallClock::Now() const {
    if (_setAt) {
        auto elapsed = static_cast<int64_t>(std::floor(_clock.unscaledTime() - *_setAt));
        return _setTime.AddSeconds(elapsed).Clamped();
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    LocalTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    return t.Clamped();
}

void WallClock::Set(const LocalTime& time) {
    _setTime = time;
    _setAt = _clock.unscaledTime();
}

LocalTime WallClock::CurrentNow() { return Runtime::Require().GetWallClock().Now(); }

}  // namespace eng
