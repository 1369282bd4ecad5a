/*
 * Plays tweens for a counted number of frames and compares what they wrote with values worked out
 * by hand. Many tests build their tween with TweenBox, which ties it to a Box that counts writes,
 * then step the scene and look at the value, the callbacks and the handle. A frame lasts 1/60 s,
 * so 30 frames are half of a 1 s tween. Within a frame routines run before tweens, tweens run in
 * the order they were made, and a tween writes its value before its OnUpdate; the tests with exact
 * counts depend on that order.
 */
#include "fixtures/TestScene.h"

#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/routine/TweenManager.h"
#include "engine/routine/Tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace {

// Absolute slack for float arithmetic. Checks that go through a parent transform, Euler angles or
// a run of many seconds use a looser figure of their own.
constexpr float kTolerance = 1e-4f;

// A value a tween writes, with a count of the writes.
struct Box {
    float value = 0.0f;
    // Raised by the tween's setter alone, so a test can assign value by hand and still use this
    // count to tell whether the tween has written.
    int writes = 0;
};

// Both lambdas hold the box by reference, so it must stay alive for as long as the tween may run.
// No start value is passed: the tween reads it through the getter. The returned handle may be
// dropped without stopping the tween.
eng::TweenOf<float> TweenBox(Box& box, float end, float duration) {
    return eng::Tweens::To([&box] { return box.value; },
                           [&box](float v) {
                               box.value = v;
                               ++box.writes;
                           },
                           end, duration);
}

class Host : public eng::Component {};

// GoogleTest builds a new fixture object for each test, so each one gets its own scene.
class TweenTest : public ::testing::Test {
protected:
    TestScene scene;
};

// Values at known times.

struct EasedSample {
    // Becomes part of the generated test name, so it has to be unique in its table and made of
    // letters and digits.
    const char* name;
    // When false the tween keeps the default ease and the ease field below is ignored.
    bool setEase;
    eng::Ease ease;
    int frames;
    float expected;  // of a 0 -> 10 tween lasting 1 s
};

// Derives from TestWithParam and not from TweenTest, so it has no scene member and the test body
// makes its own.
class TweenEaseTimeTest : public ::testing::TestWithParam<EasedSample> {};

TEST_P(TweenEaseTimeTest, ValueFollowsTheEaseAtKnownTimes) {
    const EasedSample& c = GetParam();
    TestScene scene;
    Box box;
    auto tween = TweenBox(box, 10.0f, 1.0f);
    if (c.setEase) tween.SetEase(c.ease);
    scene->RunFrames(c.frames);
    EXPECT_NEAR(box.value, c.expected, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Eases, TweenEaseTimeTest,
    ::testing::Values(EasedSample{"DefaultIsOutQuad", false, eng::Ease::Linear, 30, 7.5f},
                      EasedSample{"LinearQuarter", true, eng::Ease::Linear, 15, 2.5f},
                      EasedSample{"LinearHalf", true, eng::Ease::Linear, 30, 5.0f},
                      EasedSample{"InQuadHalf", true, eng::Ease::InQuad, 30, 2.5f},
                      EasedSample{"InOutQuadQuarter", true, eng::Ease::InOutQuad, 15, 1.25f},
                      EasedSample{"OutBackOvershoots", true, eng::Ease::OutBack, 30, 10.876975f},
                      EasedSample{"EndsExactlyOnTheLastFrame", true, eng::Ease::OutElastic, 60, 10.0f},
                      EasedSample{"StaysAtTheEnd", true, eng::Ease::InBack, 90, 10.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, DefaultEaseCanBeChanged) {
    // Under OutQuad the value at frame 30 would be 7.5, so reading 5 shows that the new default
    // took effect.
    eng::Tweens::SetDefaultEase(eng::Ease::Linear);
    Box box;
    TweenBox(box, 10.0f, 1.0f);
    scene->RunFrames(30);
    EXPECT_NEAR(box.value, 5.0f, kTolerance);
    EXPECT_EQ(eng::Tweens::DefaultEase(), eng::Ease::Linear);
}

TEST_F(TweenTest, TransformHelpersMoveScaleAndRotate) {
    eng::Transform& t = scene.Create("Mover")->GetTransform();
    eng::Transform& child = scene.Create("Child")->GetTransform();
    child.SetParent(&t, false);
    t.SetLocalPosition({1, 0, 0});
    eng::Tweens::LocalMove(t, {3, 2, 0}, 1.0f).SetEase(eng::Ease::Linear);
    eng::Tweens::Scale(t, 3.0f, 1.0f).SetEase(eng::Ease::Linear);
    // This tween works in world space while the parent moves and grows, so the local position it
    // needs shifts from frame to frame. At the end the parent's scale is 3, and a local z of 4/3
    // gives the world z of 4.
    eng::Tweens::Move(child, {0, 0, 4}, 1.0f).SetEase(eng::Ease::Linear);
    eng::Tweens::LocalMoveAxis(child, 1, 6.0f, 1.0f).SetEase(eng::Ease::Linear);
    scene->RunFrames(30);
    EXPECT_NEAR(glm::distance(t.LocalPosition(), glm::vec3(2, 1, 0)), 0.0f, kTolerance);
    EXPECT_NEAR(glm::distance(t.LocalScale(), glm::vec3(2.0f)), 0.0f, kTolerance);
    scene->RunFrames(30);
    // The world move and the local-y move of the child both land, whatever the parent did meanwhile.
    EXPECT_NEAR(child.Position().z, 4.0f, 1e-3f);
    // The two child tweens disagree about y, so world y is not compared: local y 6 under a parent
    // at y 2 with scale 3 is world y 20, not the 0 of the world move.
    EXPECT_NEAR(child.LocalPosition().y, 6.0f, 1e-3f);
}

struct RotationCase {
    const char* name;
    eng::RotateMode mode;
    // In degrees, read after 30 of the 60 frames.
    float expectedYawAtHalf;
};

class TweenRotateTest : public ::testing::TestWithParam<RotationCase> {};

TEST_P(TweenRotateTest, RotationTakesTheWayItsModeSays) {
    TestScene scene;
    eng::Transform& t = scene.Create("Spinner")->GetTransform();
    eng::Tweens::LocalRotate(t, {0, 270, 0}, 1.0f, GetParam().mode).SetEase(eng::Ease::Linear);
    scene->RunFrames(30);
    EXPECT_NEAR(t.LocalEulerAngles().y, GetParam().expectedYawAtHalf, 1e-2f);
    scene->RunFrames(30);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1. Both modes must land on the same rotation, whichever way they went.
    EXPECT_NEAR(glm::abs(glm::dot(t.LocalRotation(), eng::Transform::Euler({0, 270, 0}))), 1.0f, 1e-5f);
}

// Fast treats 270 as -90, so half way is -45, read back as 315. FastBeyond360 turns through the
// whole 270 degrees and is at 135 half way.
INSTANTIATE_TEST_SUITE_P(Modes, TweenRotateTest,
                         ::testing::Values(RotationCase{"FastGoesTheShortWay", eng::RotateMode::Fast, 315.0f},
                                           RotationCase{"Beyond360CountsDegrees",
                                                        eng::RotateMode::FastBeyond360, 135.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, ColourAndAlphaTweensLeaveTheOtherChannelsAlone) {
    glm::vec4 colour(1, 0, 0, 0);
    eng::Tweens::To([&] { return colour; }, [&](const glm::vec4& c) { colour = c; }, glm::vec4(0, 0, 1, 1),
                    1.0f)
        .SetEase(eng::Ease::Linear);
    // The three colour channels start at different non-zero values, so a write that touched or
    // swapped them would show in the distance check.
    glm::vec4 label(0.2f, 0.4f, 0.6f, 0.0f);
    eng::Tweens::ToAlpha([&] { return label; }, [&](const glm::vec4& c) { label = c; }, 1.0f, 1.0f)
        .SetEase(eng::Ease::Linear);
    scene->RunFrames(30);
    EXPECT_NEAR(glm::distance(colour, glm::vec4(0.5f, 0, 0.5f, 0.5f)), 0.0f, kTolerance);
    EXPECT_NEAR(glm::distance(label, glm::vec4(0.2f, 0.4f, 0.6f, 0.5f)), 0.0f, kTolerance);
}

TEST_F(TweenTest, IntegerCounterRoundsAndEndsOnItsValue) {
    std::vector<int> shown;
    eng::Tweens::Value(0, 35, 1.0f, [&](const int& v) { shown.push_back(v); }).SetEase(eng::Ease::Linear);
    // One frame more than the tween lasts. Sixty values mean one call per frame from 1 to 60, with
    // no call at creation and none after the end.
    scene->RunFrames(61);
    ASSERT_EQ(shown.size(), 60u);
    // The twentieth value is 35 * 20 / 60 = 11.67. Rounding shows 12 where truncation would show
    // 11.
    EXPECT_EQ(shown[19], 12);  // 11.67
    EXPECT_EQ(shown.back(), 35);
}

// Delay.

TEST_F(TweenTest, DelayPostponesTheStartAndTheStartValueIsReadWhenItEnds) {
    Box box;
    int updates = 0;
    TweenBox(box, 10.0f, 1.0f).SetEase(eng::Ease::Linear).SetDelay(0.5f).OnUpdate([&] { ++updates; });
    scene->RunFrames(15);
    EXPECT_EQ(box.writes, 0);
    EXPECT_EQ(updates, 0);
    box.value = 4.0f;  // moved by someone else while the tween waits
    // The first 15 of these frames use up the rest of the 30 frame delay and the other 30 play
    // half of the tween, so the value is 4 + 6 * 0.5 = 7. A start value read at creation would
    // have given 5.
    scene->RunFrames(45);
    EXPECT_NEAR(box.value, 7.0f, kTolerance) << "half way from 4 to 10";
    scene->RunFrames(30);
    EXPECT_NEAR(box.value, 10.0f, kTolerance);
}

// Loops.

struct LoopCase {
    const char* name;
    eng::LoopType type;
    // The digits are seconds into the run: 0.5, 1.25, 1.75, and the end at 2 s.
    float at05, at125, at175, atEnd;  // of a linear 0 -> 10 tween lasting 1 s, looped twice
};

class TweenLoopTest : public ::testing::TestWithParam<LoopCase> {};

TEST_P(TweenLoopTest, TwoLoopsPlayTheirShape) {
    const LoopCase& c = GetParam();
    TestScene scene;
    Box box;
    int completes = 0;
    auto tween = TweenBox(box, 10.0f, 1.0f).SetEase(eng::Ease::Linear).SetLoops(2, c.type).OnComplete([&] {
        ++completes;
    });
    scene->RunFrames(30);
    EXPECT_NEAR(box.value, c.at05, kTolerance);
    // 30 + 45 frames make 1.25 s, a quarter into the second loop; the next 30 reach 1.75 s and the
    // last 15 reach 2 s.
    scene->RunFrames(45);
    EXPECT_NEAR(box.value, c.at125, kTolerance);
    scene->RunFrames(30);
    EXPECT_NEAR(box.value, c.at175, kTolerance);
    EXPECT_EQ(completes, 0);
    scene->RunFrames(15);
    EXPECT_NEAR(box.value, c.atEnd, kTolerance);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween.IsActive());
    scene->RunFrames(30);
    EXPECT_NEAR(box.value, c.atEnd, kTolerance);
    EXPECT_EQ(completes, 1);
}

// A quarter into the second loop, Restart has begun again from 0 and shows 2.5, Yoyo is on its way
// back from 10 and shows 7.5, and Incremental adds the 10 already covered and shows 12.5. Two Yoyo
// loops therefore end at 0, not at 10.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoopTest,
                         ::testing::Values(LoopCase{"Restart", eng::LoopType::Restart, 5, 2.5f, 7.5f, 10},
                                           LoopCase{"Yoyo", eng::LoopType::Yoyo, 5, 7.5f, 2.5f, 0},
                                           LoopCase{"Incremental", eng::LoopType::Incremental, 5, 12.5f,
                                                    17.5f, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, EndlessPingPongNeverCompletes) {
    Box box;
    int completes = 0;
    auto tween = TweenBox(box, 10.0f, 1.0f)
                     .SetEase(eng::Ease::Linear)
                     .SetLoops(-1, eng::LoopType::Yoyo)
                     .OnComplete([&] { ++completes; });
    // Loops count from 0 and the even ones play forward. 10.25 s is a quarter into loop 10, so
    // 2.5; a second later loop 11 is a quarter into its way back, so 7.5.
    scene->RunFor(10.25);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_NEAR(box.value, 2.5f, 1e-3f) << "loop 10 plays forward again";
    scene->RunFor(1.0);
    EXPECT_NEAR(box.value, 7.5f, 1e-3f);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, UpdateRunsEveryFrameAndCompleteOnce) {
    Box box;
    int updates = 0, completes = 0;
    // A value the tween cannot write, so reading 10 later proves that the callback ran, and ran
    // after the final write.
    float valueAtComplete = -1.0f;
    auto tween = TweenBox(box, 10.0f, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] {
        ++completes;
        valueAtComplete = box.value;
    });
    scene->RunFrames(59);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(tween.IsActive());
    scene->RunFrames(1);
    EXPECT_EQ(completes, 1) << "a 1 s tween ends on frame 60, not 61";
    EXPECT_EQ(updates, 60);
    EXPECT_FLOAT_EQ(valueAtComplete, 10.0f);
    EXPECT_FALSE(tween.IsActive());
    scene->RunFrames(10);
    EXPECT_EQ(updates, 60);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, ZeroLengthTweenCompletesAtTheNextUpdateNotInsideTheCall) {
    bool done = false;
    eng::Tweens::Value(0.0f, 1.0f, 0.0f, [](const float&) {}).OnComplete([&] { done = true; });
    EXPECT_FALSE(done);
    // With the time scale at 0 the scaled clock stands still, so the tween must finish because its
    // length is zero and not because time passed.
    eng::Time::setTimeScale(0.0f);
    scene->RunFrames(1);
    EXPECT_TRUE(done);
}

// Clocks.

struct ClockCase {
    const char* name;
    float timeScale;
    bool unscaled;
    double expectedSeconds;  // unscaled seconds until a 1 s tween ends; < 0: not within 5 s
};

class TweenClockTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(TweenClockTest, OneSecondTweenEndsWhenItsClockSaysSo) {
    const ClockCase& c = GetParam();
    TestScene scene;
    eng::Time::setTimeScale(c.timeScale);
    Box box;
    auto tween = TweenBox(box, 1.0f, 1.0f).SetUpdate(c.unscaled);
    double start = eng::Time::unscaledTime();
    // Stops as soon as the tween is no longer active, or gives up after 5 s and returns false,
    // which is what the frozen case expects.
    bool finished = scene->RunUntil([&] { return !tween.IsActive(); }, 5.0);
    if (c.expectedSeconds < 0) {
        EXPECT_FALSE(finished);
        EXPECT_EQ(box.value, 0.0f);
    } else {
        ASSERT_TRUE(finished);
        // The end can only be seen at a frame boundary, so one frame of slack is allowed. At scale
        // 0.7 the tween needs 1.4286 s, which falls between frames 85 and 86.
        EXPECT_NEAR(eng::Time::unscaledTime() - start, c.expectedSeconds, 1.0 / 60 + 1e-6);
        EXPECT_EQ(box.value, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(TimeScales, TweenClockTest,
                         ::testing::Values(ClockCase{"Scaled1", 1.0f, false, 1.0},
                                           ClockCase{"Scaled07", 0.7f, false, 1.0 / 0.7},
                                           ClockCase{"Scaled0Freezes", 0.0f, false, -1},
                                           ClockCase{"Unscaled0", 0.0f, true, 1.0},
                                           ClockCase{"Unscaled07", 0.7f, true, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Forced start and end values.

TEST_F(TweenTest, FromJumpsToTheGivenValueAndPlaysBackToTheCurrentOne) {
    eng::Transform& t = scene.Create("Popup")->GetTransform();
    // From with a value replaces the start and writes it during the call, before a frame has run.
    // The end stays at 1, so frame 30 shows 0.5.
    eng::Tweens::Scale(t, 1.0f, 1.0f).SetEase(eng::Ease::Linear).From(glm::vec3(0.0f));
    EXPECT_EQ(t.LocalScale(), glm::vec3(0.0f)) << "no flash of the old value";
    scene->RunFrames(30);
    EXPECT_NEAR(t.LocalScale().x, 0.5f, kTolerance);

    Box box{3.0f, 0};
    // The jump to 10 happens in the call despite the delay. After 30 frames of waiting, 30 more
    // bring it half way from 10 to 3, which is 6.5.
    TweenBox(box, 10.0f, 1.0f).SetEase(eng::Ease::Linear).SetDelay(0.5f).From();
    EXPECT_EQ(box.value, 10.0f) << "From() turns the tween around: it starts at its end value";
    scene->RunFrames(60);
    EXPECT_NEAR(box.value, 6.5f, kTolerance);
    scene->RunFrames(30);
    EXPECT_NEAR(box.value, 3.0f, kTolerance);
}

TEST_F(TweenTest, ForcedStartAndEndValuesOverrideWhereTheTargetStands) {
    Box box{7.0f, 0};
    auto tween = TweenBox(box, 10.0f, 1.0f).SetEase(eng::Ease::Linear).SetStartValue(-2.0f).SetEndValue(2.0f);
    EXPECT_EQ(box.value, 7.0f) << "a forced start value waits for the start";
    scene->RunFrames(15);
    EXPECT_NEAR(box.value, -1.0f, kTolerance);
    // Retargeting keeps the start value and the time already played. At frame 15 the value is -2 +
    // 4 * 0.25 = -1; at frame 30, with the new end, it is -2 + 8 * 0.5 = 2.
    tween.SetEndValue(6.0f);  // retargeted while running
    scene->RunFrames(15);
    EXPECT_NEAR(box.value, 2.0f, kTolerance);

    Box offset{1.0f, 0};
    // A relative end value is added to the start, so the tween ends at 1 + 2 = 3.
    TweenBox(offset, 2.0f, 1.0f).SetEase(eng::Ease::Linear).SetRelative();
    scene->RunFrames(60);
    EXPECT_NEAR(offset.value, 3.0f, kTolerance);
}

// Kill.

TEST_F(TweenTest, KillStopsWhereItStandsAndCompleteJumpsToTheEnd) {
    Box killed, completed;
    int killedCompletes = 0, completedCompletes = 0;
    auto a = TweenBox(killed, 10.0f, 1.0f).SetEase(eng::Ease::Linear).OnComplete([&] { ++killedCompletes; });
    auto b =
        TweenBox(completed, 10.0f, 1.0f).SetEase(eng::Ease::Linear).OnComplete([&] { ++completedCompletes; });
    scene->RunFrames(30);
    a.Kill();
    // Kill(true) writes the end value and calls OnComplete before it returns; the checks below
    // read both without running another frame.
    b.Kill(true);
    EXPECT_NEAR(killed.value, 5.0f, kTolerance);
    EXPECT_EQ(completed.value, 10.0f);
    EXPECT_EQ(completedCompletes, 1);
    scene->RunFrames(60);
    EXPECT_NEAR(killed.value, 5.0f, kTolerance);
    EXPECT_EQ(killedCompletes, 0);
    EXPECT_EQ(completedCompletes, 1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
}

TEST_F(TweenTest, CompletingAnEndlessLoopEndsItsCurrentLoop) {
    Box forward, backward;
    auto a = TweenBox(forward, 10.0f, 1.0f).SetLoops(-1, eng::LoopType::Yoyo);
    auto b = TweenBox(backward, 10.0f, 1.0f).SetLoops(-1, eng::LoopType::Yoyo);
    scene->RunFrames(30);
    a.Complete();
    scene->RunFrames(60);
    // By now b has played 1.5 s and is in its second, backward loop, whose end is 0. The handle a
    // was completed at 0.5 s, in a forward loop, so it ended on 10.
    b.Complete();
    EXPECT_EQ(forward.value, 10.0f);
    EXPECT_EQ(backward.value, 0.0f) << "the second swing goes back to the start";
    EXPECT_FALSE(b.IsActive());
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    eng::Transform& a = scene.Create("A")->GetTransform();
    eng::Transform& b = scene.Create("B")->GetTransform();
    eng::Tweens::LocalMove(a, {1, 0, 0}, 1.0f);
    eng::Tweens::Scale(a, 2.0f, 1.0f);
    auto other = eng::Tweens::LocalMove(b, {1, 0, 0}, 1.0f);
    Box box;
    int completes = 0;
    TweenBox(box, 1.0f, 1.0f).SetTarget(&a).OnComplete([&] { ++completes; });
    scene->RunFrames(10);
    EXPECT_TRUE(eng::Tweens::IsTweening(&a));

    // The three are the move and the scale, which the helpers tied to the transform themselves,
    // and the box tween tied to it by SetTarget.
    EXPECT_EQ(eng::Tweens::Kill(&a), 3);
    EXPECT_FALSE(eng::Tweens::IsTweening(&a));
    EXPECT_TRUE(other.IsActive());
    glm::vec3 stopped = a.LocalPosition();
    scene->RunFrames(60);
    EXPECT_EQ(a.LocalPosition(), stopped);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(b.LocalPosition(), glm::vec3(1, 0, 0));
}

TEST_F(TweenTest, KillByTargetCanCompleteTheTweens) {
    eng::Transform& t = scene.Create("A")->GetTransform();
    int completes = 0;
    eng::Tweens::LocalMove(t, {4, 0, 0}, 1.0f).OnComplete([&] { ++completes; });
    scene->RunFrames(10);
    EXPECT_EQ(eng::Tweens::Kill(&t, true), 1);
    EXPECT_EQ(t.LocalPosition(), glm::vec3(4, 0, 0));
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillAllStopsEveryTweenAndSequenceWithoutCompleting) {
    Box a, b;
    int completes = 0;
    TweenBox(a, 1.0f, 1.0f).OnComplete([&] { ++completes; });
    eng::Sequence s = eng::Tweens::Sequence();
    // The box tween now plays inside the sequence, so b standing still after KillAll shows that
    // nested tweens stop as well.
    s.Append(TweenBox(b, 1.0f, 1.0f)).OnComplete([&] { ++completes; });
    scene->RunFrames(10);
    eng::Tweens::KillAll();
    float aStopped = a.value, bStopped = b.value;
    scene->RunFrames(60);
    EXPECT_EQ(a.value, aStopped);
    EXPECT_EQ(b.value, bStopped);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(scene->Tweens().ActiveCount(), 0u);
}

// Callbacks that change the set of tweens.

TEST_F(TweenTest, TweenMayKillItselfFromItsOwnUpdate) {
    Box box;
    int updates = 0;
    // Declared before the tween is made so that the callback can capture it by reference. Updates
    // begin with RunFrames, by which time the handle has been assigned.
    eng::Tween self;
    self = TweenBox(box, 10.0f, 1.0f).OnUpdate([&] {
        if (++updates == 10) self.Kill();
    });
    scene->RunFrames(30);
    EXPECT_EQ(updates, 10);
    // The tenth write comes before the tenth OnUpdate, so the kill is too late to prevent it and
    // stops the eleventh.
    EXPECT_EQ(box.writes, 10);
    EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenTest, CompletionMayKillOthersAndStartNewTweens) {
    Box first, victim, follower;
    eng::Tween victimTween, followerTween;
    // The first tween is updated before the victim in the same pass: the victim must not move again.
    TweenBox(first, 1.0f, 0.5f).OnComplete([&] {
        victimTween.Kill();
        followerTween = TweenBox(follower, 1.0f, 1.0f).SetEase(eng::Ease::Linear);
    });
    victimTween = TweenBox(victim, 10.0f, 2.0f).SetEase(eng::Ease::Linear);
    scene->RunFrames(30);
    float victimAtKill = victim.value;
    // The victim moves 5 units per second and was last updated on frame 29: 29 / 60 * 5 = 2.4167.
    EXPECT_NEAR(victimAtKill, 2.5f - 10.0f / 120.0f, kTolerance) << "killed before its update of that frame";
    EXPECT_EQ(follower.writes, 0) << "a tween made during the pass starts with the next one";
    scene->RunFrames(30);
    EXPECT_EQ(victim.value, victimAtKill);
    EXPECT_NEAR(follower.value, 0.5f, kTolerance);
}

TEST_F(TweenTest, KillAllFromInsideACallbackIsSafe) {
    Box a, b;
    TweenBox(a, 1.0f, 1.0f).OnUpdate([] { eng::Tweens::KillAll(); });
    TweenBox(b, 1.0f, 1.0f);
    scene->RunFrames(5);
    // The first tween has already written when its callback kills everything, while the second has
    // not had its turn in that pass.
    EXPECT_EQ(a.writes, 1);
    EXPECT_EQ(b.writes, 0);
    EXPECT_EQ(scene->Tweens().ActiveCount(), 0u);
}

// Targets that die.

class Gauge : public eng::Component {
public:
    float level = 0.0f;
};

TEST_F(TweenTest, TweenDiesSilentlyWithItsTarget) {
    eng::SceneObject* object = scene.Create("Gauge");
    Gauge* gauge = object->AddComponent<Gauge>();
    int completes = 0, writes = 0;
    // The setter reaches the component through a raw pointer: a write after its destruction would be
    // a use after free.
    auto bound = eng::Tweens::To([gauge] { return gauge->level; },
                                 [gauge, &writes](float v) {
                                     gauge->level = v;
                                     ++writes;
                                 },
                                 1.0f, 1.0f)
                     .SetTarget(gauge)
                     .OnComplete([&] { ++completes; });
    // The transform helpers need no SetTarget: these two are expected to end with the object
    // although nothing here ties them to it.
    auto helper = eng::Tweens::LocalMove(object->GetTransform(), {5, 0, 0}, 1.0f);
    auto shake = eng::Tweens::ShakeRotation(object->GetTransform(), 1.0f, 30.0f);
    scene->RunFrames(30);
    EXPECT_EQ(writes, 30);
    eng::SceneObject::Destroy(object);
    scene->RunFrames(1);  // the object goes at the end of this frame
    // Counted after the frame of the destruction, because the object still exists during that
    // frame and the tween may write once more.
    int writesBeforeDeath = writes;
    scene->RunFrames(60);
    EXPECT_EQ(writes, writesBeforeDeath);
    EXPECT_FALSE(bound.IsActive());
    EXPECT_FALSE(helper.IsActive());
    EXPECT_FALSE(shake.IsActive());
    EXPECT_EQ(completes, 0);
}

// Rotation shake.

TEST_F(TweenTest, RotationShakeWobblesAndEndsOnTheOriginalRotation) {
    eng::Transform& t = scene.Create("Button")->GetTransform();
    glm::quat original = eng::Transform::Euler({10, 20, 30});
    t.SetLocalRotation(original);
    // As a button wiggle: three runs back and forth.
    auto shake =
        eng::Tweens::ShakeRotation(t, 0.5f, glm::vec3(0, 0, 15), 10, 90.0f).SetLoops(3, eng::LoopType::Yoyo);
    float largest = 0.0f;
    bool offAxis = false;
    // The condition also does the sampling: it records the current deviation first and then
    // reports whether the shake has ended. Three runs of 0.5 s take 1.5 s, well inside the 3 s
    // limit.
    scene->RunUntil(
        [&] {
            // The turn away from the original rotation, expressed in the button's own axes.
            // Comparing raw rotations would mix in the tilt it started with.
            glm::quat delta = glm::inverse(original) * t.LocalRotation();
            largest = std::max(largest, glm::degrees(glm::angle(delta)));
            glm::vec3 axis = glm::axis(delta);
            // Close to zero degrees the axis of a rotation is ill defined, so samples of half a
            // degree or less are not judged.
            if (glm::degrees(glm::angle(delta)) > 0.5f && std::abs(axis.z) < 0.999f) offAxis = true;
            return !shake.IsActive();
        },
        3.0);
    EXPECT_FALSE(shake.IsActive());
    EXPECT_GT(largest, 5.0f);
    EXPECT_LE(largest, 15.0f + 1e-3f);
    EXPECT_FALSE(offAxis) << "a shake on z turns about z only";
    EXPECT_NEAR(std::abs(glm::dot(t.LocalRotation(), original)), 1.0f, 1e-6f);
}

// Handles.

TEST_F(TweenTest, StaleHandleNeverControlsTheTweenThatReusedItsSlot) {
    Box first, second;
    auto old = TweenBox(first, 1.0f, 0.1f);
    scene->RunFrames(10);
    ASSERT_FALSE(old.IsActive());
    auto fresh = TweenBox(second, 1.0f, 1.0f);
    old.Kill();
    // Had the delay reached the new tween, its value would still be 0 after 30 frames; had the
    // Kill above reached it, it would be inactive.
    old.SetDelay(5.0f).OnComplete([] { FAIL() << "a stale handle must not reach the new tween"; });
    scene->RunFrames(30);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_GT(second.value, 0.0f);
    EXPECT_FALSE(old == fresh);
}

TEST(TweenHandleTest, HandleOutlivesItsRuntime) {
    eng::Tween kept;
    {
        TestScene scene;
        Box box;
        kept = TweenBox(box, 1.0f, 10.0f);
        scene->RunFrames(2);
        EXPECT_TRUE(kept.IsActive());
    }
    // The scene that ran the tween is gone at the end of the block. The handle must then report
    // inactive, and calls through it must do nothing.
    EXPECT_FALSE(kept.IsActive());
    kept.Kill();
    kept.SetEase(eng::Ease::Linear);
}

// Routines.

class Awaiter : public eng::Component {
public:
    bool resumed = false;
    // The handle is taken by value, so the coroutine keeps its own copy while suspended. The
    // component is reached through this and has to outlive the wait.
    eng::Routine AwaitTween(eng::Tween tween) {
        co_await eng::WaitForCompletion(tween);
        resumed = true;
    }
};

TEST_F(TweenTest, RoutineResumesWhenTheTweenCompletesOrIsKilled) {
    Box a, b;
    auto completing = TweenBox(a, 1.0f, 1.0f);
    auto killed = TweenBox(b, 1.0f, 10.0f);
    Awaiter* first = scene.Create("First")->AddComponent<Awaiter>();
    Awaiter* second = scene.Create("Second")->AddComponent<Awaiter>();
    first->StartRoutine(first->AwaitTween(completing));
    second->StartRoutine(second->AwaitTween(killed));
    // The tween completes on frame 60, after the routines have had their turn, so the waiting
    // routine goes on in frame 61.
    scene->RunFrames(60);
    EXPECT_FALSE(first->resumed) << "routines run before tweens in a frame";
    scene->RunFrames(1);
    EXPECT_TRUE(first->resumed);
    EXPECT_FALSE(second->resumed);
    // Only a tenth of this tween has played. A kill without completion must release the waiting
    // routine too, or it would hang.
    killed.Kill();
    scene->RunFrames(1);
    EXPECT_TRUE(second->resumed);
}

}  // namespace
