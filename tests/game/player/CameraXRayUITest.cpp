#include "game/player/CameraXRayUI.h"

#include "fixtures/TestScene.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

class CameraXRayUITest : public ::testing::Test {
protected:
    void SetUp() override {
        bone = &scene.Create("Bone")->GetTransform();
        bone->SetPosition({5, 0, 0});
        window = scene.Create("XRayCamera")->AddComponent<CameraXRayUI>();
        window->_offset = {0, 1, -3};
        scene->RunFrames(1);
        // The object spends one frame active before it is hidden, so each test begins with a
        // component that has already woken.
        window->Hide();
    }
    glm::vec3 Position() const { return window->GetTransform().Position(); }
    // Runs frames until exactly one more physics step has run.
    void Step() {
        uint64_t steps = scene->GetClock().fixedStepCount();
        while (scene->GetClock().fixedStepCount() == steps) scene->RunFrames(1);
        // Two steps in one frame would cover the share twice and spoil the expected position.
        ASSERT_EQ(scene->GetClock().fixedStepCount(), steps + 1);
    }

    TestScene scene;
    eng::Transform* bone = nullptr;
    CameraXRayUI* window = nullptr;
};

TEST_F(CameraXRayUITest, ShowAndHideSwitchTheCameraAndTheFollow) {
    EXPECT_FALSE(window->Owner().ActiveSelf());
    window->Show(bone);
    EXPECT_TRUE(window->Owner().ActiveSelf());
    EXPECT_TRUE(window->IsFollow());
    window->Hide();
    EXPECT_FALSE(window->Owner().ActiveSelf());
    EXPECT_FALSE(window->IsFollow());
}

TEST_F(CameraXRayUITest, EachStepCoversSpeedTimesStepOfTheWayAndLooksAtTheBone) {
    struct Case {
        float speed;
        float share;  // of the way per 0.02 s step
    };
    // Speed times 0.02 s gives 0.1, 1 and 8; the last is capped at 1, so the camera never
    // overshoots.
    for (const Case& c : {Case{5.0f, 0.1f}, Case{50.0f, 1.0f}, Case{400.0f, 1.0f}}) {
        window->_speed = c.speed;
        window->GetTransform().SetPosition({0, 0, 0});
        bone->SetPosition({5, 0, 0});
        window->Show(bone);
        Step();
        glm::vec3 wanted(5, 1, -3);
        // The start is the origin, so the share scales the goal directly: at speed 5 the camera
        // stands at (0.5, 0.1, -0.3).
        glm::vec3 expected = wanted * c.share;
        EXPECT_NEAR(glm::distance(Position(), expected), 0.0f, 1e-4f) << "speed " << c.speed;
        glm::vec3 toBone = glm::normalize(bone->Position() - Position());
        EXPECT_NEAR(glm::dot(window->GetTransform().Forward(), toBone), 1.0f, 1e-5f) << "speed " << c.speed;
        window->Hide();
    }
}

TEST_F(CameraXRayUITest, AFastCameraJumpsOntoTheOffsetEveryStep) {
    window->_speed = 100.0f;
    window->Show(bone);
    for (float x : {5.0f, 7.0f, -2.0f}) {
        bone->SetPosition({x, 4, 1});
        Step();
        EXPECT_NEAR(glm::distance(Position(), glm::vec3(x, 5, -2)), 0.0f, 1e-5f) << x;  // an unturned bone
    }
}

// The offset is in the bone's own axes, so the camera faces the bone's front (where its crack
// opens) however the body lies, and stays upright and finite when it looks straight down.
TEST_F(CameraXRayUITest, TheCameraStandsInTheBonesOwnAxesHoweverItIsTurned) {
    window->_speed = 100.0f;
    window->_offset = {0, 0, 2};
    window->Show(bone);
    struct Case {
        glm::vec3 euler;   // the bone's turn, in degrees
        glm::vec3 wanted;  // where the camera stands, from the bone
    };
    for (const Case& c : {Case{{0, 0, 0}, {0, 0, 2}}, Case{{0, 180, 0}, {0, 0, -2}}, Case{{0, 90, 0}, {2, 0, 0}},
                          Case{{-90, 0, 0}, {0, 2, 0}}}) {
        bone->SetPosition({1, 2, 3});
        bone->SetEulerAngles(c.euler);
        Step();
        EXPECT_NEAR(glm::distance(Position() - bone->Position(), c.wanted), 0.0f, 1e-4f) << c.euler.y;
        glm::vec3 toBone = glm::normalize(bone->Position() - Position());
        EXPECT_NEAR(glm::dot(window->GetTransform().Forward(), toBone), 1.0f, 1e-4f) << c.euler.x;
    }
}

}  // namespace
