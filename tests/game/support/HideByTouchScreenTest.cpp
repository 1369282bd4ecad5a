/*
 * Checks that a hint hides on a touch, but only after 1.5 seconds of game time since it was shown.
 * Show activates the hint and notes the time, and TapAt places a tap relative to that moment, so
 * Show must come first.
 */
#include "fixtures/TestScene.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/support/HideByTouchScreen.h"

#include <gtest/gtest.h>

namespace {

using eng::Input;

class HideByTouchScreenTest : public ::testing::Test {
protected:
    HideByTouchScreenTest() {
        hint = scene.Create("Hint");
        // Kept inactive so that the first activation happens in Show, where the start time is
        // recorded.
        hint->SetActive(false);
        hint->AddComponent<HideByTouchScreen>();
    }
    void TapAt(double seconds) {
        // Runs only what is left until the given moment, so taps in one test must be in rising
        // order. It assumes a time scale of 1, because the difference is game time while RunFor is
        // not scaled.
        scene->RunFor(seconds - (eng::Time::time() - shownAt));
        Input::Tap({300.0f, 300.0f});
        scene->RunFrames(2);
    }
    void Show() {
        hint->SetActive(true);
        shownAt = eng::Time::time();
    }

    TestScene scene;
    eng::SceneObject* hint = nullptr;
    double shownAt = 0.0;
};

TEST_F(HideByTouchScreenTest, IgnoresPressesForTheFirstSecondAndAHalf) {
    Show();
    TapAt(0.2);
    TapAt(1.4);
    EXPECT_TRUE(hint->ActiveSelf());
    TapAt(1.6);
    EXPECT_FALSE(hint->ActiveSelf());
}

TEST_F(HideByTouchScreenTest, WithoutATouchItStays) {
    Show();
    scene->RunFor(5.0);
    EXPECT_TRUE(hint->ActiveSelf());
}

TEST_F(HideByTouchScreenTest, AFingerHeldThroughTheGraceTimeHidesItOnceItIsOver) {
    Show();
    // Never released, so the same press is still down when the grace time ends between 1.45 and
    // 1.55 seconds.
    Input::InjectPointerDown({300.0f, 300.0f});
    scene->RunFor(1.45);
    EXPECT_TRUE(hint->ActiveSelf());
    scene->RunFor(0.1);
    EXPECT_FALSE(hint->ActiveSelf());
}

TEST_F(HideByTouchScreenTest, EveryActivationStartsTheGraceTimeAgain) {
    Show();
    TapAt(2.0);
    ASSERT_FALSE(hint->ActiveSelf());
    Show();
    // Measured from the first Show this tap would come after more than two seconds and hide the
    // hint.
    TapAt(0.5);
    EXPECT_TRUE(hint->ActiveSelf());
}

TEST_F(HideByTouchScreenTest, GraceTimeRunsOnTheGameClock) {
    eng::Time::setTimeScale(0.5f);
    Show();
    Input::InjectPointerDown({300.0f, 300.0f});
    scene->RunFor(2.9);  // 1.45 s of game time
    EXPECT_TRUE(hint->ActiveSelf());
    scene->RunFor(0.2);
    EXPECT_FALSE(hint->ActiveSelf());
}

}  // namespace
