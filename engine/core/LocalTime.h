#pragma once
// A local calendar date and time of day, to the second, as a wall clock shows it. Arithmetic treats
// it as a plain calendar (no time zones, no daylight saving), so a day is always 86400 seconds.
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

struct LocalTime {
    // The years a time may have: four digits from the start of the calendar's count. A clock outside
    // them reads as the nearest end, and text outside them does not read, so every time the game
    // stores can be read back.
    static constexpr int kFirstYear = 1970;
    static constexpr int kLastYear = 9999;

    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    // Seconds since 1970-01-01 00:00:00 of the same calendar.
    int64_t Seconds() const;
    static LocalTime FromSeconds(int64_t seconds);
    LocalTime AddSeconds(int64_t seconds) const { return FromSeconds(Seconds() + seconds); }
    // The same time, or the nearest end of the years above.
    LocalTime Clamped() const;

    // The same calendar date; the time of day does not matter.
    bool SameDay(const LocalTime& other) const {
        return year == other.year && month == other.month && day == other.day;
    }

    // "yyyy-MM-dd HH:mm:ss", with `separator` between the date and the time.
    std::string ToText(char separator = ' ') const;
    // Reads exactly that form back; none for anything else, a date that does not exist or a year
    // outside kFirstYear..kLastYear.
    static std::optional<LocalTime> FromText(const std::string& text, char separator = ' ');

    bool operator==(const LocalTime& other) const { return Seconds() == other.Seconds(); }
};

}  // namespace eng
