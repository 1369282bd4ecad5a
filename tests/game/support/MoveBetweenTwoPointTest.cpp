/*
 * Checks the component that carries its object back and forth between two points, taking _timeMove
 * seconds each way. The fixture puts the points at x = 0 and x = 4 with a time of one second, so
 * the platform moves 4 units per second of game time. Tests run the scene and read the position
 * through X.
 */
#include "fixtures/TestScene.h"

#include "engine/core/Time.h"
#include "game/support/MoveBetweenTwoPoint.h"

#include <gtest/gtest.h>

namespace {

class MoveBetweenTwoPointTest : public ::testing::Test {
protected:
    MoveBetweenTwoPointTest() {
        eng::SceneObject* a = scene.Create("Point1");
        eng::SceneObject* b = scene.Create("Point2");
        a->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
        b->GetTransform().SetPosition({4.0f, 0.0f, 0.0f});
        platform = scene.Create("Platform");
        // Away from both points and off their line, so the jump to the first point shows in x and
        // y, and an untouched platform can be recognised.
        platform->GetTransform().SetPosition({-10.0f, 5.0f, 0.0f});
        mover = platform->AddComponent<MoveBetweenTwoPoint>();
        mover->_point1 = &a->GetTransform();
        mover->_point2 = &b->GetTransform();
        mover->_timeMove = 1.0f;
    }
    float X() const { return platform->GetTransform().Position().x; }

    TestScene scene;
    eng::SceneObject* platform = nullptr;
    MoveBetweenTwoPoint* mover = nullptr;
};

TEST_F(MoveBetweenTwoPointTest, JumpsToTheFirstPointAndPingPongsLinearly) {
    scene->RunFrames(1);
    // The tolerance has to absorb frame timing: at 4 units per second a frame of 1/60 s moves
    // about 0.07.
    EXPECT_NEAR(X(), 0.0f, 0.1f) << "starts at the first point";
    EXPECT_NEAR(platform->GetTransform().Position().y, 0.0f, 1e-4f);

    scene->RunFor(0.5);
    EXPECT_NEAR(X(), 2.0f, 0.1f) << "linear: half way at half the time";
    scene->RunFor(0.5);
    EXPECT_NEAR(X(), 4.0f, 0.1f);
    // A quarter second into the way back: 4 - 4 * 0.25 = 3.
    scene->RunFor(0.25);
    EXPECT_NEAR(X(), 3.0f, 0.1f) << "comes back after reaching the second point";
    scene->RunFor(0.75);
    EXPECT_NEAR(X(), 0.0f, 0.1f);
    scene->RunFor(0.5);
    EXPECT_NEAR(X(), 2.0f, 0.1f) << "and keeps going";
}

TEST_F(MoveBetweenTwoPointTest, RunsOnTheGameClock) {
    scene->RunFrames(1);
    eng::Time::setTimeScale(0.5f);
    // One second at half speed is half a second of game time, which is half the way.
    scene->RunFor(1.0);
    EXPECT_NEAR(X(), 2.0f, 0.1f);
}

TEST_F(MoveBetweenTwoPointTest, DisablingStopsTheMovement) {
    scene->RunFrames(1);
    scene->RunFor(0.5);
    mover->SetEnabled(false);
    float stoppedAt = X();
    scene->RunFor(1.0);
    // Compared exactly, because a disabled mover must not shift the platform at all.
    EXPECT_EQ(X(), stoppedAt);
}

TEST_F(MoveBetweenTwoPointTest, MissingPointLeavesTheObjectWhereItIs) {
    mover->_point2 = nullptr;
    scene->RunFor(1.0);
    EXPECT_EQ(platform->GetTransform().Position(), glm::vec3(-10.0f, 5.0f, 0.0f));
}

}  // namespace
