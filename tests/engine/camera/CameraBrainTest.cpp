/*
 * Checks how a brain picks one virtual camera and moves its own object to that camera's pose,
 * cutting or blending on the way. Tests add virtual cameras at different x positions, run whole
 * frames, then read the brain's x and the real camera's field of view. A frame is run between each
 * change and its check. Frames last 1/60 s, so the blend tests count 36 of them for a blend of 0.6
 * s.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "fixtures/TestScene.h"

#include <gtest/gtest.h>

namespace {

// The real camera and the brain sit on one object, so the brain's transform is also the pose being
// filmed from.
class CameraBrainTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::SceneObject* object = scene.Create("Main Camera");
        camera = object->AddComponent<eng::Camera>();
        brain = object->AddComponent<eng::CameraBrain>();
    }
    // A virtual camera without follow or aim parts: its pose is its transform's.
    eng::VirtualCamera* Virtual(const std::string& name, float x, int priority, float fov = 60.0f,
                                bool active = true) {
        eng::SceneObject* object = scene.Create(name);
        object->GetTransform().SetPosition({x, 0, 0});
        auto* vcam = object->AddComponent<eng::VirtualCamera>();
        vcam->priority = priority;
        vcam->fieldOfView = fov;
        object->SetActive(active);
        return vcam;
    }
    float X() const { return brain->GetTransform().Position().x; }

    TestScene scene;
    eng::Camera* camera = nullptr;
    eng::CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, HighestPriorityIsLiveAndTiesGoToTheLatestActivated) {
    // With no blend time a switch is a cut, so one frame is enough for x to equal the new
    // camera's.
    brain->defaultBlend = 0.0f;
    eng::VirtualCamera* a = Virtual("A", 1, 10);
    eng::VirtualCamera* b = Virtual("B", 2, 5);
    eng::VirtualCamera* c = Virtual("C", 3, 10);
    scene->RunFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), c);
    EXPECT_FLOAT_EQ(X(), 3.0f);

    // A and C tie at priority 10, so the renewed activation alone decides between them.
    a->Owner().SetActive(false);
    a->Owner().SetActive(true);
    scene->RunFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a) << "activated again, it is now the latest";

    a->Owner().SetActive(false);
    // Disabling the component takes C out of the choice just as deactivating the object does for
    // A, which leaves B despite its lower priority.
    c->SetEnabled(false);
    scene->RunFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    EXPECT_FLOAT_EQ(X(), 2.0f);

    b->priority = -1;
    c->SetEnabled(true);
    scene->RunFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), c);
}

TEST_F(CameraBrainTest, FirstCameraCutsAndLaterOnesBlendWithEaseInOut) {
    Virtual("A", 0, 1, 40.0f);
    scene->RunFrames(1);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_FALSE(brain->IsBlending()) << "nothing to blend from";
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);

    eng::VirtualCamera* b = Virtual("B", 10, 2, 80.0f);
    scene->RunFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    EXPECT_TRUE(brain->IsBlending());
    // Frame 1 of 36: a linear blend would stand at 10/36, about 0.28.
    float early = X();
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 10.0f / 36.0f) << "eases in: slower than a linear blend at first";

    scene->RunFrames(17);  // 0.3 s: half the blend
    // The ease is symmetric, so at half time x is midway between 0 and 10 and the field of view
    // midway between 40 and 80.
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 1e-3f);
    EXPECT_TRUE(brain->IsBlending());

    scene->RunFrames(18);
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 80.0f);
    EXPECT_FALSE(brain->IsBlending());
}

TEST_F(CameraBrainTest, CameraActivatedMidBlendBlendsFromTheBlendedPose) {
    Virtual("A", 0, 1);
    scene->RunFrames(1);
    Virtual("B", 10, 2);
    scene->RunFrames(18);
    ASSERT_NEAR(X(), 5.0f, 1e-3f);

    eng::VirtualCamera* c = Virtual("C", -10, 3);
    scene->RunFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), c);
    // This blend spans 15 units, from 5 to -10. A linear one would already have moved 15/36, about
    // 0.42, so the tolerance of 0.2 also demands the ease-in.
    EXPECT_NEAR(X(), 5.0f, 0.2f) << "no jump back to A's pose or on to B's";
    scene->RunFrames(35);
    EXPECT_FLOAT_EQ(X(), -10.0f);
    EXPECT_FALSE(brain->IsBlending());
}

TEST_F(CameraBrainTest, LosingEveryCameraLeavesThePoseWhereItWas) {
    eng::VirtualCamera* a = Virtual("A", 4, 1);
    scene->RunFrames(1);
    a->Owner().SetActive(false);
    scene->RunFrames(3);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_FLOAT_EQ(X(), 4.0f);
}

TEST_F(CameraBrainTest, UpdateMethodChoosesTheStepTheCameraMovesOn) {
    eng::SceneObject* target = scene.Create("Target");
    eng::VirtualCamera* vcam = Virtual("Follow", 0, 1);
    vcam->follow = &target->GetTransform();
    vcam->followSettings = eng::CameraFollowSettings{};
    vcam->followSettings->followOffset = {0, 0, 0};
    // The first placement happens here, so the loop below sees following alone.
    scene->RunFrames(1);

    for (auto method :
         {eng::CameraBrain::UpdateMethod::LateUpdate, eng::CameraBrain::UpdateMethod::FixedUpdate}) {
        brain->updateMethod = method;
        int framesWithoutStep = 0;
        for (int frame = 0; frame < 30; ++frame) {
            float before = X();
            target->GetTransform().SetPosition({static_cast<float>(frame + 1), 0, 0});
            uint64_t steps = scene->GetClock().fixedStepCount();
            scene->RunFrames(1);
            bool stepped = scene->GetClock().fixedStepCount() != steps;
            if (!stepped) ++framesWithoutStep;
            // In fixed mode a frame without a step must leave the camera exactly where it was,
            // although the target has moved.
            bool moves = method == eng::CameraBrain::UpdateMethod::LateUpdate || stepped;
            EXPECT_FLOAT_EQ(X(), moves ? frame + 1.0f : before) << "frame " << frame;
        }
        // Thirty frames last 0.5 s and hold about 25 steps of 0.02 s, so roughly five frames have
        // none. This proves the standing-still case was really tried.
        EXPECT_GT(framesWithoutStep, 0) << "60 frames a second, 50 steps";
    }
}

}  // namespace
