/*
 * Checks a countdown clock, first its formatting alone and then its running in a scene. Clock puts
 * the timer and its label on one object and sets the minutes before any frame runs. The tests then
 * advance game time and compare the label with the seconds left.
 */
#include "fixtures/TestScene.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/ui/Countdown.h"

#include <gtest/gtest.h>

namespace {

struct Clock {
    explicit Clock(float minutes) {
        label = scene.Create("Timer")->AddComponent<eng::Text>();
        countdown = label->Owner().AddComponent<Countdown>();
        countdown->totalTimeInMinutes = minutes;
        countdown->timerText = label;
    }
    TestScene scene;
    eng::Text* label = nullptr;
    Countdown* countdown = nullptr;
};

TEST(CountdownTest, ShowsHoursAndMinutesLeftWithoutSeconds) {
    // Parts of a minute are dropped: 7439 s is 2 h 3 min 59 s and shows "02:03". Hours pass 24 and
    // may take three digits, and a negative time shows as zero.
    const std::pair<float, const char*> cases[] = {
        {3600.0f, "01:00"}, {3599.9f, "00:59"}, {7439.0f, "02:03"},    {59.9f, "00:00"},
        {0.0f, "00:00"},    {-0.01f, "00:00"},  {360000.0f, "100:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(Countdown::FormatTime(seconds), text) << seconds;
}

TEST(CountdownTest, RunsDownOnTheGameClockAndStopsAtZero) {
    Clock clock(1.5f);
    clock.scene->RunFrames(1);
    EXPECT_EQ(clock.label->text, "00:01") << "starts from 90 s";
    clock.scene->RunFor(29.5);
    EXPECT_EQ(clock.label->text, "00:01") << "a minute or more is left";
    // Moves from about 60.5 s left to about 59.5 s, just across the point where the last full
    // minute is gone.
    clock.scene->RunFor(1.0);
    EXPECT_EQ(clock.label->text, "00:00");
    clock.scene->RunFor(61.0);
    EXPECT_EQ(clock.label->text, "00:00");
    EXPECT_EQ(clock.countdown->remainingTime, 0.0f) << "a dip below zero is put back to zero";
}

TEST(CountdownTest, TheDefaultHourShowsMinutesLeftFromTheFirstFrame) {
    Clock clock(60.0f);
    clock.scene->RunFrames(1);
    EXPECT_EQ(clock.label->text, "00:59");
    // One frame takes 1/60 s off the hour, which is enough to turn "01:00" into "00:59".
    EXPECT_NEAR(clock.countdown->remainingTime, 3600.0f - 1.0f / 60.0f, 1e-3f);
}

TEST(CountdownTest, StandsStillWhileTheGameClockIsStopped) {
    Clock clock(2.0f);
    clock.scene->RunFrames(1);
    float left = clock.countdown->remainingTime;
    eng::Time::setTimeScale(0.0f);
    clock.scene->RunFor(5.0);
    EXPECT_EQ(clock.countdown->remainingTime, left);
    EXPECT_EQ(clock.label->text, "00:01");
}

}  // namespace
