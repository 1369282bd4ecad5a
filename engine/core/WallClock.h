#pragma once
// The game's one wall clock: the local date and time the game reads, and the instants it measures
// real-time spells with (a stay in the background, the time since an ad). By default the system's
// clock; once set (a demo's or a test's chosen moment) it starts there and runs on with the
// unscaled frame time. It never reads outside the years LocalTime can store: past the last second
// of 9999 it stays there.
#include "engine/core/LocalTime.h"

#include <chrono>
#include <optional>

namespace eng {

class Clock;

class WallClock {
public:
    explicit WallClock(const Clock& clock) : _clock(clock) {}

    LocalTime Now() const;
    // The same moment as an instant, to below the second, for measuring spells of real time.
    std::chrono::system_clock::time_point Instant() const;
    // From now on the clock reads `time`, then advances with the frames.
    void Set(const LocalTime& time);
    // Moves a set clock on by `seconds`, as if that much time passed between two frames.
    void Advance(double seconds);
    // Back to the system's local time.
    void Unset() { _setAt.reset(); }
    bool IsSet() const { return _setAt.has_value(); }

    // The current runtime's clock.
    static LocalTime CurrentNow();

private:
    const Clock& _clock;
    double _setSeconds = 0.0;      // the set moment, in LocalTime's seconds
    std::optional<double> _setAt;  // unscaled game time when it was set
};

}  // namespace eng
