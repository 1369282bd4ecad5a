/*
 * Turns calendar fields into one count of seconds and back, and into fixed-width text and back.
 * Both number conversions pass through a day number, so adding time is a single integer sum whose
 * carries into days, months and years come out when the fields are rebuilt. Text is checked for
 * shape, then digits, then ranges, and each step relies on the one before.
 */
#include "engine/core/LocalTime.h"

#include <cstdio>

namespace eng {

namespace {

// Days from 1970-01-01 to a civil date, and back (proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years run from March here, so a leap day falls at the end; January and February count with
    // the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day number of 1970-01-01 counted from 0000-03-01: era 4 gives 584388 and doe
    // is 135080, so the result is 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing; the last day of an era, 146096, gives 145999 / 365
    // = 399 and not a 401st year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Floor division, so times before 1970 fall on the right day.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Does no bounds check: the caller must have checked the length first. Signs and spaces fail.
bool Digits(const std::string& text, size_t at, size_t count, int& value) {
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

int64_t LocalTime::Seconds() const {
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

LocalTime LocalTime::FromSeconds(int64_t seconds) {
    LocalTime t;
    int64_t days = FloorDiv(seconds, 86400);
    // Stays in 0..86399 even before 1970: -1 gives day -1 and rest 86399, which is 1969-12-31
    // 23:59:59.
    int64_t rest = seconds - days * 86400;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

LocalTime LocalTime::Clamped() const {
    static const int64_t first = LocalTime{}.Seconds();
    static const int64_t last = LocalTime{kLastYear, 12, 31, 23, 59, 59}.Seconds();
    const int64_t seconds = Seconds();
    if (seconds < first) return FromSeconds(first);
    if (seconds > last) return FromSeconds(last);
    return *this;
}

std::string LocalTime::ToText(char separator) const {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d%c%02d:%02d:%02d", year, month, day, separator, hour, minute,
                  second);
    return text;
}

std::optional<LocalTime> LocalTime::FromText(const std::string& text, char separator) {
    // 0123456789012345678
    // yyyy-MM-dd HH:mm:ss
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != separator || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    LocalTime t;
    if (!Digits(text, 0, 4, t.year) || !Digits(text, 5, 2, t.month) || !Digits(text, 8, 2, t.day) ||
        !Digits(text, 11, 2, t.hour) || !Digits(text, 14, 2, t.minute) || !Digits(text, 17, 2, t.second))
        return std::nullopt;
    // The month test must precede DaysInMonth, which indexes its table with it.
    if (t.year < kFirstYear || t.year > kLastYear || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > DaysInMonth(t.year, t.month) || t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

}  // namespace eng
