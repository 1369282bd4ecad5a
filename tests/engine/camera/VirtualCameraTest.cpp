#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraBrain.h"
#include "engine/render/Camera.h"
#include "fixtures/TestScene.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// A brain filming one virtual camera that follows and aims at a target.
struct Rig {
    explicit Rig(double frameTime = 1.0 / 60.0) : scene(Options(frameTime)) {
        eng::SceneObject* cameraObject = scene.Create("Main Camera");
        cameraObject->AddComponent<eng::Camera>();
        brain = cameraObject->AddComponent<eng::CameraBrain>();
        target = &scene.Create("Target")->GetTransform();
        vcam = scene.Create("Virtual")->AddComponent<eng::VirtualCamera>();
        vcam->follow = target;
        vcam->lookAt = target;
    }
    static eng::RuntimeOptions Options(double frameTime) {
        eng::RuntimeOptions options;
        options.frameTime = frameTime;
        return options;
    }
    glm::vec3 Position() const { return brain->GetTransform().Position(); }
    glm::vec3 Forward() const { return brain->GetTransform().Forward(); }

    TestScene scene;
    eng::CameraBrain* brain = nullptr;
    eng::Transform* target = nullptr;
    eng::VirtualCamera* vcam = nullptr;
};

// Where a damped follower stands `seconds` after its target jumped 10 m along every axis.
glm::vec3 AfterJump(double frameTime, double seconds) {
    Rig rig(frameTime);
    rig.vcam->followSettings = eng::CameraFollowSettings{{0, 0, -5}, 1.0f, 0.0f, 0.5f};
    rig.scene->RunFrames(1);
    rig.target->SetPosition({10, 10, 10});
    rig.scene->RunFor(seconds);
    return rig.Position();
}

TEST(VirtualCameraTest, FollowDampingIsAnExponentialApproachPerAxis) {
    glm::vec3 p = AfterJump(1.0 / 60.0, 0.5);
    // After one damping time 1% of the gap is left; after half of it, 10%.
    EXPECT_NEAR(p.x, 9.0f, 0.01f) << "x damping 1 s";
    EXPECT_FLOAT_EQ(p.y, 10.0f) << "y rigid";
    EXPECT_NEAR(p.z, 5.0f - 0.1f, 0.01f) << "z damping 0.5 s, behind the target";
}

TEST(VirtualCameraTest, FollowDampingDoesNotDependOnTheFrameRate) {
    glm::vec3 slow = AfterJump(1.0 / 20.0, 0.6);
    glm::vec3 fast = AfterJump(1.0 / 120.0, 0.6);
    EXPECT_NEAR(slow.x, fast.x, 1e-3f);
    EXPECT_NEAR(slow.z, fast.z, 1e-3f);
}

TEST(VirtualCameraTest, GoingLivePlacesTheCameraWithoutDamping) {
    Rig rig;
    rig.target->SetPosition({3, 0, 0});
    rig.vcam->followSettings = eng::CameraFollowSettings{{0, 2, -5}, 5.0f, 5.0f, 5.0f};
    rig.scene->RunFrames(1);
    EXPECT_FLOAT_EQ(rig.Position().x, 3.0f);
    EXPECT_FLOAT_EQ(rig.Position().y, 2.0f);
    EXPECT_FLOAT_EQ(rig.Position().z, -5.0f);
}

TEST(VirtualCameraTest, AimTurnsTowardTheTargetWithItsOwnDampings) {
    Rig rig;
    rig.vcam->followSettings.reset();  // stands where its transform is
    rig.vcam->aimSettings = eng::CameraAimSettings{0.0f, 0.0f};
    rig.target->SetPosition({0, 0, 10});
    rig.scene->RunFrames(1);
    EXPECT_NEAR(rig.Forward().z, 1.0f, 1e-5f);

    // Rigid aim points straight at a target that moves up and to the side.
    rig.target->SetPosition({10, -10, 0});
    rig.scene->RunFrames(1);
    glm::vec3 wanted = glm::normalize(glm::vec3(10, -10, 0));
    EXPECT_NEAR(glm::dot(rig.Forward(), wanted), 1.0f, 1e-5f);

    // Damped yaw lags while pitch stays rigid.
    rig.vcam->aimSettings->horizontalDamping = 1.0f;
    rig.target->SetPosition({-10, 0, 0});
    rig.scene->RunFrames(1);
    glm::vec3 f = rig.Forward();
    EXPECT_NEAR(f.y, 0.0f, 1e-5f) << "level with the target at once";
    EXPECT_GT(f.x, 0.5f) << "still facing mostly the old way";
    rig.scene->RunFor(2.0);
    EXPECT_NEAR(rig.Forward().x, -1.0f, 1e-3f);
}

}  // namespace
