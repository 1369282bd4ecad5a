#pragma once
// The local date and time the game reads, from one place. By default the system's local time; once
// set (a demo's or a test's chosen moment) it starts there and runs on with the unscaled frame time.
// It never reads outside the years LocalTime can store: past the last second of 9999 it stays there.
#include "engine/core/LocalTime.h"

#include <optional>

namespace eng {

class Clock;

class WallClock {
public:
    explicit WallClock(const Clock& clock) : _clock(clock) {}

    LocalTime Now() const;
    // From now on the clock reads `time`, then advances with the frames.
    void Set(const LocalTime& time);
    // Back to the system's local time.
    void Unset() { _setAt.reset(); }
    bool IsSet() const { return _setAt.has_value(); }

    // The current runtime's clock.
    static LocalTime CurrentNow();

private:
    const Clock& _clock;
    LocalTime _setTime;
    std::optional<double> _setAt;  // unscaled game time when it was set
};

}  // namespace eng
