/*
 * Plays sequences of tweens on a scene at 60 frames a second and checks values, callback order and
 * times. Most tweens run linearly from 0 to 1 into a local, so the value read is simply the share
 * of the duration that has passed. A tween is handed to a sequence before it starts, and from then
 * on the sequence moves it, loops it and ends it. Other tests cover what a sequence refuses, and
 * what happens when it or a target goes away halfway through.
 */
#include "fixtures/TestScene.h"

#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr float kTolerance = 1e-4f;

// The setter keeps a reference, so the variable must live as long as the tween can still write to
// it.
eng::TweenOf<float> Linear(float& value, float duration) {
    return eng::Tweens::Value(0.0f, 1.0f, duration, [&value](const float& v) { value = v; })
        .SetEase(eng::Ease::Linear);
}

class TweenSequenceTest : public ::testing::Test {
protected:
    // Records what happened and when, in seconds of game time since the test began.
    std::function<void()> Mark(const char* what) {
        // The time is read when the callback fires, not when Mark is called. Only the pointer to
        // the text is kept, which is fine for string literals.
        return [this, what] { log.emplace_back(what, eng::Time::time() - start); };
    }

    TestScene scene;
    // Members are set up in the order they are declared, so this reads the clock after the scene
    // has been built.
    double start = eng::Time::time();
    std::vector<std::pair<std::string, double>> log;
};

TEST_F(TweenSequenceTest, AppendJoinIntervalAndCallbackRunInOrderAtTheirTimes) {
    float x = 0, y = 0, z = 0;
    eng::Sequence s = eng::Tweens::Sequence();
    // The timeline: x runs from 0 to 1 s and y beside it from 0 to 0.5 s. The interval then lasts
    // until 1.5 s, where the callback fires, and z runs from 1.5 to 2.5 s.
    s.Append(Linear(x, 1.0f).OnComplete(Mark("x")))
        .Join(Linear(y, 0.5f).OnComplete(Mark("y")))
        .AppendInterval(0.5f)
        .AppendCallback(Mark("callback"))
        .Append(Linear(z, 1.0f).OnComplete(Mark("z")))
        .OnComplete(Mark("sequence"));

    scene->RunFrames(30);
    EXPECT_NEAR(x, 0.5f, kTolerance);
    EXPECT_NEAR(y, 1.0f, kTolerance) << "joined: runs alongside x";
    EXPECT_EQ(z, 0.0f);
    // This ends at 90 frames, exactly 1.5 s, the moment z begins, so z must still be exactly 0.
    scene->RunFrames(60);
    EXPECT_NEAR(x, 1.0f, kTolerance);
    EXPECT_EQ(z, 0.0f) << "the interval holds z back until 1.5 s";
    scene->RunFrames(30);
    EXPECT_NEAR(z, 0.5f, kTolerance);
    scene->RunFrames(30);
    EXPECT_FALSE(s.IsActive());

    // The log is in order of time and not of adding: y ends before x although x was added first.
    // At 2.5 s the last tween reports before the sequence does.
    std::vector<std::pair<std::string, double>> expected = {
        {"y", 0.5}, {"x", 1.0}, {"callback", 1.5}, {"z", 2.5}, {"sequence", 2.5}};
    ASSERT_EQ(log.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log[i].first, expected[i].first);
        EXPECT_NEAR(log[i].second, expected[i].second, 1e-6) << log[i].first;
    }
}

TEST_F(TweenSequenceTest, LaterTweenStartsWhereTheEarlierOneLeftTheTarget) {
    eng::Transform& coin = scene.Create("Coin")->GetTransform();
    eng::Sequence s = eng::Tweens::Sequence();
    s.Append(eng::Tweens::LocalMove(coin, {1, 0, 0}, 1.0f).SetEase(eng::Ease::Linear))
        .Append(eng::Tweens::LocalMove(coin, {1, 1, 0}, 1.0f).SetEase(eng::Ease::Linear));
    // At 1.5 s the second move is half done, from (1, 0, 0) to (1, 1, 0). Had it taken its start
    // when it was appended, the coin would be at (0.5, 0.5, 0).
    scene->RunFrames(90);
    EXPECT_NEAR(glm::distance(coin.LocalPosition(), glm::vec3(1, 0.5f, 0)), 0.0f, kTolerance);
}

TEST_F(TweenSequenceTest, InsertedItemsRunAtTheirOwnTime) {
    float main = 0, inserted = 0;
    eng::Sequence s = eng::Tweens::Sequence();
    // The inserted tween runs from 0.25 to 0.75 s: still 0 at frame 15, and half done at frame 30,
    // which is 0.5 s.
    s.Append(Linear(main, 1.0f)).Insert(0.25f, Linear(inserted, 0.5f)).InsertCallback(0.75f, Mark("at 0.75"));
    scene->RunFrames(15);
    EXPECT_EQ(inserted, 0.0f);
    scene->RunFrames(15);
    EXPECT_NEAR(inserted, 0.5f, kTolerance);
    scene->RunFrames(30);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NEAR(log[0].second, 0.75, 1e-6);
}

TEST_F(TweenSequenceTest, SequenceDelayAndNestedSequencesShiftTheTimeline) {
    float x = 0, y = 0;
    eng::Sequence inner = eng::Tweens::Sequence();
    inner.Append(Linear(x, 1.0f));
    eng::Sequence outer = eng::Tweens::Sequence();
    // The delay holds for the whole sequence although it is set last. The inner one starts at 0.25
    // + 0.5 = 0.75 s and y at 1.75 s, so x is half done at 1.25 s (75 frames) and y at 2.25 s (135
    // frames).
    outer.AppendInterval(0.5f).Append(inner).Append(Linear(y, 1.0f)).SetDelay(0.25f);
    scene->RunFrames(75);
    EXPECT_NEAR(x, 0.5f, kTolerance);
    EXPECT_EQ(y, 0.0f);
    scene->RunFrames(60);
    EXPECT_NEAR(x, 1.0f, kTolerance);
    EXPECT_NEAR(y, 0.5f, kTolerance);
    EXPECT_TRUE(inner.IsActive()) << "a nested sequence lives as long as its parent";
}

struct SequenceLoopCase {
    const char* name;
    eng::LoopType type;
    // The value of x at 1.25 s, a quarter into the second loop: 0.25 when it starts over, 1 - 0.25
    // = 0.75 when it runs back.
    float at125;
    float atEnd;
    int startCallbacks;  // a callback at 0
    int endCallbacks;    // a callback at the end
};

class TweenSequenceLoopTest : public ::testing::TestWithParam<SequenceLoopCase> {};

// Two loops of one second end at 2 s, and the 135 frames run to 2.25 s. Played back and forth, the
// timeline touches 0 at both ends of the run but turns round at 1 s only once, hence two start
// callbacks and one end callback.
TEST_P(TweenSequenceLoopTest, LoopedSequenceReplaysItsTweensAndCallbacks) {
    const SequenceLoopCase& c = GetParam();
    TestScene scene;
    float x = 0;
    int starts = 0, ends = 0;
    eng::Sequence s = eng::Tweens::Sequence();
    s.Append(Linear(x, 1.0f))
        .InsertCallback(0.0f, [&] { ++starts; })
        .AppendCallback([&] { ++ends; })
        .SetLoops(2, c.type);
    scene->RunFrames(75);
    EXPECT_NEAR(x, c.at125, kTolerance);
    scene->RunFrames(60);
    EXPECT_NEAR(x, c.atEnd, kTolerance);
    EXPECT_EQ(starts, c.startCallbacks);
    EXPECT_EQ(ends, c.endCallbacks);
    EXPECT_FALSE(s.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Types, TweenSequenceLoopTest,
                         ::testing::Values(SequenceLoopCase{"Restart", eng::LoopType::Restart, 0.25f, 1.0f, 2,
                                                            2},
                                           // Going back, a callback runs when the timeline crosses it.
                                           SequenceLoopCase{"Yoyo", eng::LoopType::Yoyo, 0.75f, 0.0f, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenSequenceTest, RestartingPutsEveryTweenBackToItsStart) {
    eng::Transform& coin = scene.Create("Coin")->GetTransform();
    eng::Sequence s = eng::Tweens::Sequence();
    s.Append(eng::Tweens::LocalMove(coin, {1, 0, 0}, 0.5f).SetEase(eng::Ease::Linear))
        .Append(eng::Tweens::LocalMove(coin, {1, 1, 0}, 0.5f).SetEase(eng::Ease::Linear))
        .SetLoops(-1);
    scene->RunFrames(75);  // a quarter into the second loop
    // At 1.25 s the first move is half done again, so x is 0.5. That y is 0 shows the second move
    // was undone as well when the loop began.
    EXPECT_NEAR(glm::distance(coin.LocalPosition(), glm::vec3(0.5f, 0, 0)), 0.0f, kTolerance);
}

TEST_F(TweenSequenceTest, KillingTheSequenceKillsItsTweensButTheyCannotBeKilledAlone) {
    float x = 0;
    eng::Tween inner = Linear(x, 1.0f);
    eng::Sequence s = eng::Tweens::Sequence();
    s.Append(inner);
    scene->RunFrames(10);
    eng::Logger::ClearCapture();
    // The handle still refers to the tween inside the sequence. The kill is refused with a
    // warning, and x moves on to 20/60 in the next ten frames.
    inner.Kill();
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Warning, "controlled by its sequence"));
    EXPECT_TRUE(inner.IsActive());
    scene->RunFrames(10);
    EXPECT_NEAR(x, 20.0f / 60.0f, kTolerance);
    s.Kill();
    EXPECT_FALSE(inner.IsActive());
    // Ten more frames would bring x to 30/60 if the tween were still running.
    scene->RunFrames(10);
    EXPECT_NEAR(x, 20.0f / 60.0f, kTolerance);
}

TEST_F(TweenSequenceTest, SequenceMayKillItselfFromItsOwnCallback) {
    float x = 0, y = 0;
    eng::Sequence s = eng::Tweens::Sequence();
    // The callback refers to s, which is declared first so that it can be named here. It fires at
    // 0.5 s, when x is done and y has not begun; a killed sequence does not report completion.
    s.Append(Linear(x, 0.5f))
        .AppendCallback([&] { s.Kill(); })
        .Append(Linear(y, 0.5f))
        .OnComplete(Mark("complete"));
    scene->RunFrames(60);
    EXPECT_NEAR(x, 1.0f, kTolerance);
    EXPECT_EQ(y, 0.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, NestedTweenOfADestroyedObjectIsSkippedAndTheSequencePlaysOn) {
    eng::SceneObject* coin = scene.Create("Coin");
    float y = 0;
    eng::Sequence s = eng::Tweens::Sequence();
    s.Append(eng::Tweens::LocalMove(coin->GetTransform(), {1, 0, 0}, 1.0f))
        .Append(Linear(y, 1.0f))
        .OnComplete(Mark("complete"));
    scene->RunFrames(30);
    eng::SceneObject::Destroy(coin);  // a write to its transform afterwards would be a use after free
    // In all 180 frames pass, 3 s for a sequence of 2 s, so y has time to finish and completion is
    // logged once.
    scene->RunFrames(150);
    EXPECT_NEAR(y, 1.0f, kTolerance);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(TweenSequenceTest, CompleteJumpsToTheEndWithoutReplayingInnerCallbacks) {
    float x = 0, y = 0;
    int inner = 0, completes = 0;
    eng::Sequence s = eng::Tweens::Sequence();
    s.Append(Linear(x, 1.0f)).AppendCallback([&] { ++inner; }).Append(Linear(y, 1.0f)).OnComplete([&] {
        ++completes;
    });
    scene->RunFrames(10);
    // All of this happens inside the call, as no frame follows it: both values are set to their
    // ends, the callback in the middle is skipped and OnComplete runs once.
    s.Complete();
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenSequenceTest, SequenceTakesOnlyTweensThatHaveNotStartedAndNothingOnceItRuns) {
    float running = 0, first = 0, late = 0;
    eng::Tween alreadyRunning = Linear(running, 1.0f);
    scene->RunFrames(30);
    eng::Logger::ClearCapture();
    eng::Sequence s = eng::Tweens::Sequence();
    // This tween has run for 30 frames and is refused. It keeps its own pace and reaches 1 after
    // the 30 frames that follow.
    s.Append(alreadyRunning);
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Warning, "have not started"));

    s.Append(Linear(first, 1.0f));
    scene->RunFrames(1);
    eng::Tween lateTween = Linear(late, 1.0f);
    // The sequence has run one frame and takes nothing more. The late tween runs by itself for the
    // 29 frames left, while first gets 1 + 29 = 30 frames and stands at 0.5.
    s.Append(lateTween);
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Warning, "cannot grow"));
    scene->RunFrames(29);
    EXPECT_NEAR(running, 1.0f, kTolerance) << "still driven by the manager";
    EXPECT_NEAR(first, 0.5f, kTolerance);
    EXPECT_NEAR(late, 29.0f / 60.0f, kTolerance) << "left to the manager";
}

class Countdown : public eng::Component {
public:
    float alpha = 0, scale = 0;
    double finishedAt = -1;
    // The tween setters and the coroutine all write to this component, so it has to live until the
    // sequence is done. Joining the second tween makes both end at 0.3 s.
    eng::Routine Run() {
        eng::Sequence s = eng::Tweens::Sequence();
        s.Append(eng::Tweens::Value(0.0f, 1.0f, 0.3f, [this](const float& v) {
             alpha = v;
         })).Join(eng::Tweens::Value(0.0f, 1.5f, 0.3f, [this](const float& v) {
                      scale = v;
                  }).SetEase(eng::Ease::OutBack));
        co_await eng::WaitForCompletion(s);
        finishedAt = eng::Time::time();
    }
};

TEST_F(TweenSequenceTest, RoutineAwaitsASequence) {
    Countdown* countdown = scene.Create("Countdown")->AddComponent<Countdown>();
    countdown->StartRoutine(countdown->Run());
    scene->RunFrames(30);
    // OutBack goes above its end value on the way, yet ends exactly on it, so both comparisons can
    // be exact.
    EXPECT_EQ(countdown->alpha, 1.0f);
    EXPECT_EQ(countdown->scale, 1.5f);
    // Done in the tween pass of frame 18, seen by the routine pass of frame 19.
    EXPECT_NEAR(countdown->finishedAt - start, 19.0 / 60.0, 1e-6);
}

}  // namespace
