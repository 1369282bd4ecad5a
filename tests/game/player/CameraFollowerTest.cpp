/*
 * Drives a CameraFollower through its modes: following per frame, following per physics step,
 * orbiting the target and tweening to a fixed post. Each test sets the public tuning fields, hands
 * over a target with SetTarget, switches a mode on and compares the position with one worked out
 * by hand. The fixture runs one frame first because the kept axes refer to the position recorded
 * then.
 */
#include "game/player/CameraFollower.h"

#include "fixtures/TestScene.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

class CameraFollowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        target = &scene.Create("Target")->GetTransform();
        target->SetPosition({0, 0, 10});
        eng::SceneObject* object = scene.Create("Follower");
        object->GetTransform().SetPosition({7, 1, 0});
        follower = object->AddComponent<CameraFollower>();
        follower->_offset = {1, 2, -5};
        follower->_wantedRotation = {30, 0, 0};
        follower->_isKeepPosX = true;
        follower->_isKeepPosY = true;
        scene->RunFrames(1);  // records where it started
    }
    glm::vec3 Position() const { return follower->GetTransform().Position(); }
    void Near(const glm::vec3& expected, const char* what) const {
        EXPECT_NEAR(glm::distance(Position(), expected), 0.0f, 1e-4f) << what;
    }
    // Waits on the physics step count because a rendered frame need not contain a step.
    void Step() {
        uint64_t steps = scene->GetClock().fixedStepCount();
        while (scene->GetClock().fixedStepCount() == steps) scene->RunFrames(1);
    }

    TestScene scene;
    eng::Transform* target = nullptr;
    CameraFollower* follower = nullptr;
};

TEST_F(CameraFollowerTest, FrameFollowJumpsIntoPlaceThenEasesWithKeptAxesHeld) {
    follower->SetTarget(target, false, false);
    follower->SetActiveFollow(true);
    // Target plus offset is (1, 2, 5), of which only z is taken. No frame has run yet, so
    // switching the follow on places the camera by itself.
    Near({7, 1, 5}, "x and y kept at the start position");
    EXPECT_NEAR(follower->GetTransform().EulerAngles().x, 30.0f, 1e-3f);

    follower->_isKeepPosY = false;
    follower->SetSpeedFollow(6.0f);  // a tenth of the way per 1/60 s frame
    target->SetPosition({0, 10, 20});
    scene->RunFrames(1);
    // With y released the goal is 10 + 2 = 12, so y covers a tenth of the 11 from 1, and z goes
    // from 5 a tenth of the way to 15.
    Near({7, 1 + 0.1f * 11, 6}, "a tenth of the way");
}

TEST_F(CameraFollowerTest, PhysicsFollowHoldsAKeptXAtZeroAndNeverKeepsY) {
    follower->SetTarget(target, true, true);
    follower->_speedFollowPhysic = 50.0f;  // the whole way in one step
    follower->SetActiveFollow(true);
    target->SetPosition({3, 4, 10});
    Step();
    // Target plus offset is (4, 6, 5). The kept x becomes 0, not the starting 7, and y follows
    // although its keep flag is set.
    Near({0, 6, 5}, "after one step");
    glm::vec3 toTarget = glm::normalize(target->Position() - Position());
    EXPECT_NEAR(glm::dot(follower->GetTransform().Forward(), toTarget), 1.0f, 1e-5f);
}

TEST_F(CameraFollowerTest, RotateAroundOrbitsTheTargetByMinusSpeedDegreesAboutUp) {
    target->SetPosition({0, 0, 0});
    follower->GetTransform().SetPosition({0, 0, -10});
    follower->SetTarget(target, false, false);
    follower->_speedRotateAround = 90.0f;
    follower->SetActiveRotateAround(true);
    scene->RunFor(1.0);
    // Turning (0, 0, -10) by -90 degrees about y gives x = 10 and z = 0; the opposite sign would
    // end at (-10, 0, 0).
    Near({10, 0, 0}, "a quarter turn by -90 degrees about up");
}

TEST_F(CameraFollowerTest, MoveToPosCamStopsFollowingAndTweensThereWithTheCallback) {
    follower->SetTarget(target, false, false);
    follower->SetActiveFollow(true);
    eng::Transform* post = &scene.Create("Post")->GetTransform();
    post->SetPosition({-4, 8, 2});
    post->SetEulerAngles({0, 90, 0});
    int calls = 0;
    follower->MoveToPosCam(post, 0.5f, [&] { ++calls; });
    // Checked before any frame runs: the follow must be off at once, or it would pull against the
    // tween.
    EXPECT_FALSE(follower->IsActiveFollow());
    scene->RunFor(0.6);
    Near({-4, 8, 2}, "at the post");
    EXPECT_NEAR(glm::dot(follower->GetTransform().Forward(), post->Forward()), 1.0f, 1e-4f);
    EXPECT_EQ(calls, 1);
    follower->MoveToPosCam(post, 0.1f, nullptr);  // no callback is fine
    scene->RunFor(0.2);
}

}  // namespace
