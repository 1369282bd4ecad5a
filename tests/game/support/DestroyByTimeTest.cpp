/*
 * Checks that an object removes itself once its delay has passed on the game clock. Each test
 * keeps a Ref to the object, which turns false when the object is destroyed, and looks at it on
 * both sides of the moment where that matters.
 */
#include "fixtures/TestScene.h"

#include "engine/core/Time.h"
#include "game/support/DestroyByTime.h"

#include <gtest/gtest.h>

namespace {

class DestroyByTimeTest : public ::testing::Test {
protected:
    eng::Ref<eng::SceneObject> MakeDebris(float delay) {
        eng::SceneObject* object = scene.Create("Debris");
        object->AddComponent<DestroyByTime>()->_timeDelay = delay;
        return object;
    }
    TestScene scene;
};

TEST_F(DestroyByTimeTest, DestroysItsObjectAfterTheDelay) {
    eng::Ref<eng::SceneObject> debris = MakeDebris(1.0f);
    // 0.9 s is just short of the delay; the next 0.2 s brings it to 1.1, just past it.
    scene->RunFor(0.9);
    EXPECT_TRUE(debris);
    scene->RunFor(0.2);
    EXPECT_FALSE(debris);
}

TEST_F(DestroyByTimeTest, ZeroDelayDestroysAtTheEndOfItsFirstFrame) {
    eng::Ref<eng::SceneObject> debris = MakeDebris(0.0f);
    scene->RunFrames(1);
    EXPECT_FALSE(debris);
}

TEST_F(DestroyByTimeTest, DelayRunsOnTheGameClock) {
    eng::Time::setTimeScale(0.0f);
    eng::Ref<eng::SceneObject> debris = MakeDebris(1.0f);
    // Two seconds of frames at scale 0 add nothing to the game clock, so the full delay is still
    // ahead when time starts again.
    scene->RunFor(2.0);
    EXPECT_TRUE(debris);
    eng::Time::setTimeScale(1.0f);
    scene->RunFor(1.1);
    EXPECT_FALSE(debris);
}

}  // namespace
