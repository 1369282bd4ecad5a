/*
 * Checks dates and times of day as text and as seconds, then a clock that a running game carries
 * forward. Text is parsed strictly into a time, arithmetic goes through a count of seconds, and
 * the result is printed again for comparison. The clock tests set the runtime's clock, run frames
 * and read it back, since it is the frames that move a set clock on.
 */
#include "engine/core/WallClock.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

namespace {

// Dereferences the parse result unchecked, so it takes only text that is known to parse; refusals
// are tested on FromText itself.
eng::LocalTime At(const char* text) { return *eng::LocalTime::FromText(text); }

TEST(LocalTimeTest, TextRoundTripsAndImpossibleDatesAreRefused) {
    EXPECT_EQ(At("2027-01-05 10:00:00").ToText(), "2027-01-05 10:00:00");
    EXPECT_EQ(At("2028-02-29 23:59:59").ToText('T'), "2028-02-29T23:59:59");
    // In order: no leap day in 2027, month 13, hour 24, a T where the default separator is a
    // space, a one-digit month, nothing at all, a trailing space, and letters in place of digits.
    for (const char* bad : {"2027-02-29 10:00:00", "2027-13-01 10:00:00", "2027-01-05 24:00:00", "2027-01-05T10:00:00",
                            "2027-1-05 10:00:00", "", "2027-01-05 10:00:00 ", "abcd-ef-gh ij:kl:mn"})
        EXPECT_FALSE(eng::LocalTime::FromText(bad)) << bad;
    EXPECT_TRUE(eng::LocalTime::FromText("2027-01-05T10:00:00", 'T'));
}

TEST(LocalTimeTest, ArithmeticCrossesMidnightMonthsAndYears) {
    EXPECT_EQ(At("2027-01-05 23:59:00").AddSeconds(120).ToText(), "2027-01-06 00:01:00");
    EXPECT_EQ(At("2027-12-31 23:00:00").AddSeconds(3600).ToText(), "2028-01-01 00:00:00");
    EXPECT_EQ(At("2028-02-28 12:00:00").AddSeconds(86400).ToText(), "2028-02-29 12:00:00");
    // A negative count has to round down to the day before; rounding toward zero would land on the
    // wrong date.
    EXPECT_EQ(At("1970-01-01 00:00:00").AddSeconds(-1).ToText(), "1969-12-31 23:59:59");
    EXPECT_EQ(At("2027-01-13 10:00:00").Seconds() - At("2027-01-06 10:00:00").Seconds(), 7 * 86400);
    EXPECT_TRUE(At("2027-01-05 00:00:00").SameDay(At("2027-01-05 23:59:59")));
    EXPECT_FALSE(At("2027-01-05 23:59:59").SameDay(At("2027-01-06 00:00:00")));
}

TEST(WallClockTest, ASetClockRunsOnWithTheFrames) {
    eng::Runtime runtime;
    eng::WallClock& clock = runtime.GetWallClock();
    EXPECT_FALSE(clock.IsSet());
    clock.Set(At("2027-01-05 23:59:58"));
    EXPECT_EQ(clock.Now().ToText(), "2027-01-05 23:59:58");
    // 23:59:58 plus 2.5 s is half a second past midnight, and the text drops the fraction.
    runtime.RunFor(2.5);
    EXPECT_EQ(clock.Now().ToText(), "2027-01-06 00:00:00");
    EXPECT_EQ(eng::WallClock::CurrentNow().ToText(), "2027-01-06 00:00:00");
    clock.Unset();
    EXPECT_GT(clock.Now().year, 2000) << "back on the system's time";
}

TEST(WallClockTest, AClockRunPastTheLastYearStaysOnItsLastSecondSoWhatItStoresReadsBack) {
    eng::Runtime runtime;
    eng::WallClock& clock = runtime.GetWallClock();
    clock.Set(At("9999-12-31 23:59:58"));
    // Two seconds would already reach year 10000, whose five digits FromText refuses, so the clock
    // has to stop at 23:59:59.
    runtime.RunFor(5.0);
    EXPECT_EQ(clock.Now().ToText(), "9999-12-31 23:59:59");
    EXPECT_TRUE(eng::LocalTime::FromText(clock.Now().ToText()));
    // Parsing is narrower than arithmetic: AddSeconds may reach 1969, as tested above, but the
    // same text is refused here.
    for (const char* outside : {"10000-01-01 00:00:00", "1969-12-31 23:59:59", "0000-01-01 00:00:00"})
        EXPECT_FALSE(eng::LocalTime::FromText(outside)) << outside;
}

}  // namespace
