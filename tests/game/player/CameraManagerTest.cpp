/*
 * Checks how CameraManager prepares the X-ray camera and changes its zoom. A zoom tweens only the
 * z of the follow offset toward a factor of a remembered default depth, and a reset writes that
 * default back. The tests pin down when the default is remembered and what happens when zooms and
 * resets overlap.
 */
#include "game/player/CameraManager.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Logger.h"
#include "fixtures/TestScene.h"

#include <gtest/gtest.h>

namespace {

class CameraManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        target = &scene.Create("Bone")->GetTransform();
        xRay = scene.Create("XRayCam")->AddComponent<eng::VirtualCamera>();
        xRay->follow = target;
        // Damping starts at zero here, so the 2 found after the first frame must have been written
        // by the manager. The depth of -8 is the base for the zoom figures below.
        xRay->followSettings = eng::CameraFollowSettings{{0.5f, 1.0f, -8.0f}, 0.0f, 0.0f, 0.0f};
        xRay->aimSettings = eng::CameraAimSettings{};
        manager = scene.Create("CameraManager")->AddComponent<CameraManager>();
        manager->_xRayCam = xRay;
        scene->RunFrames(1);
    }
    glm::vec3 Offset() const { return xRay->followSettings->followOffset; }

    TestScene scene;
    eng::Transform* target = nullptr;
    eng::VirtualCamera* xRay = nullptr;
    CameraManager* manager = nullptr;
};

TEST_F(CameraManagerTest, StartGivesTheXRayCameraTheAuthoredDamping) {
    EXPECT_EQ(CameraManager::I(), manager);
    EXPECT_EQ(manager->XRayCam(), xRay);
    for (float d :
         {xRay->followSettings->xDamping, xRay->followSettings->yDamping, xRay->followSettings->zDamping,
          xRay->aimSettings->horizontalDamping, xRay->aimSettings->verticalDamping})
        EXPECT_FLOAT_EQ(d, 2.0f);
    EXPECT_EQ(manager->InitialXRayTarget.Get(), target);
}

TEST_F(CameraManagerTest, TwoZoomsInARowBothAimAtHalfTheDefaultDepth) {
    manager->ZoomCamByFactor(xRay, 0.5f, 0.75f);
    scene->RunFor(0.375);
    // Halfway from -8 to -4 is -6; the tolerance allows for the time being cut into frames.
    EXPECT_NEAR(Offset().z, -6.0f, 0.15f) << "eases in and out: halfway at half time";
    scene->RunFor(0.5);
    EXPECT_FLOAT_EQ(Offset().z, -4.0f);

    manager->ZoomCamByFactor(xRay, 0.5f, 0.75f);
    scene->RunFor(1.0);
    // The second zoom starts at -4 but still multiplies the remembered -8 by 0.5. Taking the
    // current depth as its base would end at -2.
    EXPECT_FLOAT_EQ(Offset().z, -4.0f) << "half the default, not a quarter";
    EXPECT_FLOAT_EQ(Offset().x, 0.5f);
    EXPECT_FLOAT_EQ(Offset().y, 1.0f);

    manager->ResetZoomCam(xRay);
    EXPECT_FLOAT_EQ(Offset().z, -8.0f);
}

TEST_F(CameraManagerTest, ResetBeforeAnyZoomSetsTheDepthToZero) {
    manager->ResetZoomCam(xRay);
    // The default depth is remembered by a zoom, so without one the reset writes 0 to z and leaves
    // the other axes alone.
    EXPECT_FLOAT_EQ(Offset().z, 0.0f);
    EXPECT_FLOAT_EQ(Offset().y, 1.0f);
}

TEST_F(CameraManagerTest, ResetDoesNotStopARunningZoom) {
    manager->ZoomCamByFactor(xRay, 0.5f, 0.75f);
    scene->RunFor(0.3);
    manager->ResetZoomCam(xRay);
    EXPECT_FLOAT_EQ(Offset().z, -8.0f);
    scene->RunFor(0.6);
    // The reset holds only until the tween writes again; after 0.9 s the 0.75 s zoom has finished
    // and its end value stands.
    EXPECT_FLOAT_EQ(Offset().z, -4.0f);
}

TEST_F(CameraManagerTest, ZoomWithoutAFollowPartLogsAnErrorAndChangesNothing) {
    eng::VirtualCamera* bare = scene.Create("Bare")->AddComponent<eng::VirtualCamera>();
    eng::Logger::ClearCapture();
    manager->ZoomCamByFactor(bare, 0.5f, 0.75f);
    EXPECT_TRUE(
        eng::Logger::Contains(eng::LogType::Error, "follow component is missing on the X-ray camera"));
    manager->ZoomCamByFactor(xRay, 0.5f, 0.1f);
    scene->RunFor(0.2);
    EXPECT_FLOAT_EQ(Offset().z, -4.0f) << "the failed call captured no default";
}

}  // namespace
