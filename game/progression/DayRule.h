#pragma once
// The calendar rules the daily limits share, on local dates, and the one text form their stored
// times take.
#include "engine/core/LocalTime.h"

#include <optional>
#include <string>

class DayRule {
public:
    // The stored times' format, "yyyy-MM-dd HH:mm:ss".
    static std::string Format(const eng::LocalTime& time) { return time.ToText(' '); }
    // None for text that is not in that format (treated as never stored).
    static std::optional<eng::LocalTime> Read(const std::string& text) { return eng::LocalTime::FromText(text, ' '); }
    // A new day since `last`: `now` falls on another calendar date, earlier ones included, so one
    // launch with the clock far ahead does not lock a daily limit until that date comes.
    static bool IsNewDay(const eng::LocalTime& last, const eng::LocalTime& now) { return !last.SameDay(now); }
    // A time left in seconds as hours and minutes without leading zeros, "3h59m".
    static std::string HoursMinutes(int64_t seconds) {
        return std::to_string(seconds / 3600) + "h" + std::to_string(seconds % 3600 / 60) + "m";
    }
};
