/*
 * Checks that a popup switches itself off once its time has passed on the game clock, counted from
 * its latest activation. MakePopup builds and wakes the object, then the tests run the scene to
 * just before and just after the limit.
 */
#include "fixtures/TestScene.h"

#include "engine/core/Time.h"
#include "game/support/HideByTime.h"

#include <gtest/gtest.h>

namespace {

class HideByTimeTest : public ::testing::Test {
protected:
    // Authored on an inactive object and then switched on, as a built scene wakes it.
    eng::SceneObject* MakePopup(float timeHide) {
        eng::SceneObject* object = scene.Create("Popup");
        object->SetActive(false);
        object->AddComponent<HideByTime>()->_timeHide = timeHide;
        object->SetActive(true);
        return object;
    }

    // Hiding can only happen in a frame, so the checks for a hidden popup run one frame past the
    // limit.
    static constexpr double kFrame = 1.0 / 60.0;
    TestScene scene;
};

TEST_F(HideByTimeTest, HidesAfterItsTimeOfGameClock) {
    eng::SceneObject* popup = MakePopup(1.0f);
    scene->RunFor(0.9);
    EXPECT_TRUE(popup->ActiveSelf());
    scene->RunFor(0.1 + kFrame);
    EXPECT_FALSE(popup->ActiveSelf());
}

TEST_F(HideByTimeTest, TimeScaleStretchesTheWaitAndZeroStopsIt) {
    eng::Time::setTimeScale(0.0f);
    eng::SceneObject* popup = MakePopup(1.0f);
    scene->RunFor(3.0);
    EXPECT_TRUE(popup->ActiveSelf()) << "a paused game clock never reaches the time";

    // At half speed one second of game time takes two seconds of running: 1.9 gives 0.95, still
    // too early, and the next stretch passes 1.0.
    eng::Time::setTimeScale(0.5f);
    scene->RunFor(1.9);
    EXPECT_TRUE(popup->ActiveSelf());
    scene->RunFor(0.1 + kFrame);
    EXPECT_FALSE(popup->ActiveSelf());
}

TEST_F(HideByTimeTest, EveryActivationStartsTheCountdownAfresh) {
    eng::SceneObject* popup = MakePopup(1.0f);
    scene->RunFor(1.0 + kFrame);
    ASSERT_FALSE(popup->ActiveSelf());

    popup->SetActive(true);
    scene->RunFor(0.5);
    popup->SetActive(false);  // switched off half way by someone else
    popup->SetActive(true);
    // A countdown carried over would stand at 0.5 + 0.9 = 1.4 seconds and would have hidden the
    // popup already.
    scene->RunFor(0.9);
    EXPECT_TRUE(popup->ActiveSelf()) << "the earlier countdown must not carry over";
    scene->RunFor(0.1 + kFrame);
    EXPECT_FALSE(popup->ActiveSelf());
}

}  // namespace
