// The frame clock and its fixed steps under slow frames: a slow frame runs more steps, and past
// the step cap the frame's game time is cut so it never runs ahead of the physics.
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

namespace {

struct SlowFrame {
    double realDt;
    float timeScale;
    int steps;        // fixed steps the frame runs
    double gameTime;  // game time the frame adds
};

TEST(ClockTest, SlowFramesRunMoreStepsAndPastTheCapTheGameSlowsDownWithThem) {
    const SlowFrame cases[] = {
        {0.02, 1.0f, 1, 0.02},      {0.25, 1.0f, 12, 0.25},  // a slow phone: all of it, in steps
        {0.5, 1.0f, 16, 1.0 / 3.0},                          // a stall: the frame is the longest one, 1/3 s
        {0.25, 9.0f, 17, 0.36},  // fast-forward past the cap: cut to the 17 steps run and one due
        {0.25, 0.0f, 0, 0.0},
    };
    for (const SlowFrame& c : cases) {
        SCOPED_TRACE(std::to_string(c.realDt) + " s at " + std::to_string(c.timeScale) + "x");
        eng::Clock clock;
        clock.timeScale = c.timeScale;
        int steps = clock.BeginFrame(c.realDt);
        for (int i = 0; i < steps; ++i) clock.BeginFixedStep();
        clock.EndFixedSteps();
        EXPECT_EQ(steps, c.steps);
        EXPECT_NEAR(clock.time(), c.gameTime, 1e-9);
        EXPECT_NEAR(clock.deltaTime(), c.gameTime, 1e-9);
        // Game time and physics time stay within one step of each other.
        EXPECT_LE(clock.time() - clock.fixedTime(), clock.fixedDeltaTime + 1e-9);
        EXPECT_GE(clock.time() - clock.fixedTime(), -1e-9);
    }
}

}  // namespace
