/*
 * Tests routines, which are coroutines run by a component: when each kind of wait ends, when a
 * routine is stopped for good, and how fixed steps and Invoke follow the clock. A test starts a
 * routine on a host component, steps the scene by frames or seconds, and reads the counters, flags
 * or logs that the routine writes through references. RunFrames steps by 1/60 s, which is what the
 * exact frame counts rest on.
 */
#include "fixtures/TestScene.h"

#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

#include <gtest/gtest.h>

namespace {

// Adds nothing to Component; it is just something that can own routines.
class Host : public eng::Component {};

struct TimedWait {
    const char* name;
    float timeScale;
    bool realtime;
    double expectedSeconds;  // of unscaled frame time until the 1 s wait ends; <0: never within 5 s
};

class RoutineWaitTest : public ::testing::TestWithParam<TimedWait> {};

// The coroutine keeps the reference to done across its waits, so the caller's variable has to live
// as long as the routine can still be resumed.
eng::Routine WaitOneSecond(bool realtime, bool& done) {
    if (realtime)
        co_await eng::WaitForSecondsRealtime(1.0f);
    else
        co_await eng::WaitForSeconds(1.0f);
    done = true;
}

TEST_P(RoutineWaitTest, OneSecondWaitEndsWhenItsClockSaysSo) {
    const TimedWait& c = GetParam();
    TestScene scene;
    Host* host = scene.Create("Host")->AddComponent<Host>();
    eng::Time::setTimeScale(c.timeScale);
    bool done = false;
    host->StartRoutine(WaitOneSecond(c.realtime, done));
    double start = eng::Time::unscaledTime();
    // Gives up after 5 s and returns false, which is how a wait that never ends is recognised.
    bool finished = scene->RunUntil([&] { return done; }, 5.0);
    if (c.expectedSeconds < 0) {
        EXPECT_FALSE(finished);
    } else {
        ASSERT_TRUE(finished);
        // A wait can end only on a frame, so up to one frame of delay is allowed. At scale 0.7 the
        // wait takes 1.4286 s, or 85.7 frames, and so ends on frame 86 at 1.4333 s.
        EXPECT_NEAR(eng::Time::unscaledTime() - start, c.expectedSeconds, 1.0 / 60 + 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(TimeScales, RoutineWaitTest,
                         ::testing::Values(TimedWait{"Scaled1", 1.0f, false, 1.0},
                                           TimedWait{"Scaled07", 0.7f, false, 1.0 / 0.7},
                                           TimedWait{"Scaled0", 0.0f, false, -1},
                                           TimedWait{"Realtime0", 0.0f, true, 1.0},
                                           TimedWait{"Realtime07", 0.7f, true, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoutineTest, OneSecondAtSixtyFramesIsExactlySixtyFrames) {
    TestScene scene;
    Host* host = scene.Create("Host")->AddComponent<Host>();
    bool done = false;
    host->StartRoutine(WaitOneSecond(false, done));
    // Checked on both sides: one frame early the wait must still be pending, and on the sixtieth
    // it must be over even if the summed time falls a hair short of 1.
    scene->RunFrames(59);
    EXPECT_FALSE(done);
    scene->RunFrames(1);
    EXPECT_TRUE(done) << "summing 1/60 must not miss the wait by a frame";
}

TEST(RoutineTest, AuthoredFloatDurationsLandOnTheirFrame) {
    TestScene scene;
    Host* host = scene.Create("Host")->AddComponent<Host>();
    bool done = false;
    // A coroutine lambda reaches its captures through the closure object, so the closure is kept
    // in a named variable that outlives the waits. Calling a temporary lambda here would leave
    // them dangling.
    auto wait = [&]() -> eng::Routine {
        co_await eng::WaitForSeconds(0.3f);  // 0.30000001 as a float
        done = true;
    };
    host->StartRoutine(wait());
    scene->RunFrames(17);
    EXPECT_FALSE(done);
    scene->RunFrames(1);
    EXPECT_TRUE(done) << "0.3 s is 18 frames at 60 fps";
}

// Counts before it waits, so the start itself gives 1 and every later frame adds one.
eng::Routine CountFrames(int& count) {
    for (;;) {
        ++count;
        co_await eng::NextFrame();
    }
}

TEST(RoutineTest, RoutineStopsForGoodWhenItsOwnerIsDisabledOrDestroyed) {
    TestScene scene;
    eng::SceneObject* object = scene.Create("Host");
    Host* host = object->AddComponent<Host>();
    int count = 0;
    host->StartRoutine(CountFrames(count));
    EXPECT_EQ(count, 1) << "a routine runs up to its first wait when started";
    scene->RunFrames(3);
    EXPECT_EQ(count, 4);

    host->SetEnabled(false);
    host->SetEnabled(true);
    scene->RunFrames(3);
    EXPECT_EQ(count, 4) << "re-enabling does not revive a stopped routine";

    int second = 0;
    host->StartRoutine(CountFrames(second));
    // Deactivating the whole object stops its routines just as disabling the component does: the
    // count stays at the 1 from the start.
    object->SetActive(false);
    scene->RunFrames(2);
    EXPECT_EQ(second, 1);

    object->SetActive(true);
    int third = 0;
    host->StartRoutine(CountFrames(third));
    // Destruction takes effect late: one count from the start and one from the frame of the
    // destroy make 2, although three frames run.
    eng::SceneObject::Destroy(object);
    scene->RunFrames(3);
    EXPECT_EQ(third, 2) << "it runs in the frame of the destroy, then never again";
    EXPECT_EQ(scene->Routines().ActiveCount(), 0u);
}

TEST(RoutineTest, StartingOnAnInactiveComponentIsRefused) {
    TestScene scene;
    eng::SceneObject* object = scene.Create("Host");
    Host* host = object->AddComponent<Host>();
    object->SetActive(false);
    int count = 0;
    eng::RoutineHandle handle = host->StartRoutine(CountFrames(count));
    EXPECT_FALSE(handle.IsValid());
    // Not even the part before the first wait may run. Calling CountFrames only creates the
    // coroutine; its body starts when StartRoutine accepts it.
    EXPECT_EQ(count, 0);
}

eng::Routine Child(std::vector<std::string>& log) {
    log.push_back("child start");
    co_await eng::WaitForSeconds(0.5f);
    log.push_back("child end");
}

eng::Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent start");
    // The child runs at once up to its own first wait, so both start lines are in the log before
    // any frame has passed.
    co_await Child(log);
    log.push_back("parent after child");
    // Ends within the same half second that the child's wait takes, since the test expects the
    // last line after RunFor(0.5).
    co_await eng::WaitForEndOfFrame();
    log.push_back("parent end");
}

TEST(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    TestScene scene;
    Host* host = scene.Create("Host")->AddComponent<Host>();
    std::vector<std::string> log;
    host->StartRoutine(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    scene->RunFor(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent after child",
                                             "parent end"}));
}

TEST(RoutineTest, StoppingAParentStopsItsChild) {
    TestScene scene;
    Host* host = scene.Create("Host")->AddComponent<Host>();
    std::vector<std::string> log;
    eng::RoutineHandle handle = host->StartRoutine(Parent(log));
    host->StopRoutine(handle);
    // Twice the child's wait of 0.5 s, so a child left running would have logged its end.
    scene->RunFor(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
}

eng::Routine StopSelf(Host* host, int& after) {
    co_await eng::NextFrame();
    // Stops the very routine that is executing. A coroutine may be destroyed only while suspended,
    // so it runs on to the next co_await and is not resumed after that.
    host->StopAllRoutines();
    co_await eng::NextFrame();
    ++after;
}

TEST(RoutineTest, RoutineThatStopsItsOwnerRoutinesEndsSafely) {
    TestScene scene;
    Host* host = scene.Create("Host")->AddComponent<Host>();
    int after = 0;
    host->StartRoutine(StopSelf(host, after));
    scene->RunFrames(4);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(scene->Routines().ActiveCount(), 0u);
}

// Waits before it counts, unlike CountFrames, so starting it adds nothing.
eng::Routine CountFixedSteps(int& steps) {
    for (;;) {
        co_await eng::WaitForFixedUpdate();
        ++steps;
    }
}

struct FixedCase {
    float timeScale;
    // Steps per unscaled second: 50 at normal speed, so 0.7 gives 35 and a stopped clock gives
    // none.
    int stepsPerSecond;
};

class FixedStepTest : public ::testing::TestWithParam<FixedCase> {};

class FixedCounter : public eng::Component {
public:
    int steps = 0;
    void OnFixedUpdate() override { ++steps; }
};

TEST_P(FixedStepTest, FixedStepsFollowTheScaledClock) {
    TestScene scene;
    eng::SceneObject* object = scene.Create("Host");
    FixedCounter* counter = object->AddComponent<FixedCounter>();
    scene->RunFrames(1);
    eng::Time::setTimeScale(GetParam().timeScale);
    int routineSteps = 0;
    counter->StartRoutine(CountFixedSteps(routineSteps));
    // Drops the steps of the frame run at normal scale, so that both counters begin together.
    counter->steps = 0;
    scene->RunFor(2.0);
    EXPECT_NEAR(counter->steps, 2 * GetParam().stepsPerSecond, 1);
    // The two may differ by one, depending on where in the step the routine is resumed.
    EXPECT_NEAR(routineSteps, counter->steps, 1);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, FixedStepTest,
                         ::testing::Values(FixedCase{1.0f, 50}, FixedCase{0.7f, 35}, FixedCase{0.0f, 0}));

TEST(FixedStepTest, ALongFrameRunsItsStepsUpToTheCapAndDropsTheBacklogPastIt) {
    TestScene scene;
    FixedCounter* counter = scene.Create("Host")->AddComponent<FixedCounter>();
    scene->RunFrames(1);
    counter->steps = 0;
    // At 50 steps a second each step is 0.02 s, and 0.3 / 0.02 = 15.
    scene->Frame(0.3);  // a slow phone: 15 steps' worth, all run
    EXPECT_EQ(counter->steps, 15);
    counter->steps = 0;
    eng::Time::setTimeScale(9.0f);
    // The scale applies before the steps are counted: 0.25 s * 9 = 2.25 s of game time.
    scene->Frame(0.25);  // 112 steps' worth of fast-forward
    EXPECT_EQ(counter->steps, eng::Clock::kMaxFixedStepsPerFrame);
    eng::Time::setTimeScale(1.0f);
    scene->Frame(1.0 / 60);
    // The counter is not reset after the capped frame, so this is the total of both frames. The 2
    // leaves room for the short frame's own steps, but not for a backlog.
    EXPECT_LE(counter->steps, eng::Clock::kMaxFixedStepsPerFrame + 2)
        << "the backlog past the cap is dropped";
}

TEST(RoutineTest, InvokeRunsOnceAfterItsDelayAndZeroMeansALaterFrame) {
    TestScene scene;
    Host* host = scene.Create("Host")->AddComponent<Host>();
    int later = 0, delayed = 0;
    host->Invoke([&] { ++later; }, 0.0f);
    EXPECT_EQ(later, 0) << "never inside the caller";
    host->Invoke([&] { ++delayed; }, 0.5f);
    scene->RunFrames(1);
    EXPECT_EQ(later, 1);
    // With the frame above this makes about 0.467 s, just short of the 0.5 s delay; the next 0.1 s
    // passes it.
    scene->RunFor(0.45);
    EXPECT_EQ(delayed, 0);
    scene->RunFor(0.1);
    EXPECT_EQ(delayed, 1);
    // A further second shows that neither call repeats: one each makes 2.
    scene->RunFor(1.0);
    EXPECT_EQ(later + delayed, 2);
}

TEST(RoutineTest, WaitUntilChecksOncePerFrame) {
    TestScene scene;
    Host* host = scene.Create("Host")->AddComponent<Host>();
    int checks = 0;
    bool flag = false, done = false;
    auto routine = [&]() -> eng::Routine {
        co_await eng::WaitUntil([&] {
            ++checks;
            return flag;
        });
        done = true;
    };
    host->StartRoutine(routine());
    scene->RunFrames(3);
    // Three frames give three checks, so starting the routine does not add one of its own.
    EXPECT_EQ(checks, 3);
    flag = true;
    scene->RunFrames(1);
    // The routine goes on in the same frame in which the condition is first found true.
    EXPECT_TRUE(done);
}

}  // namespace
