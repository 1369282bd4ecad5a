#include "engine/camera/CameraBrain.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "fixtures/TestScene.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

constexpr int kBlockLayer = 2;
constexpr int kKeepOutLayer = 3;

// A brain filming a target at the origin through a virtual camera 10 m behind it along -Z.
class CameraClearanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        target = scene.Create("Target");
        eng::SceneObject* main = scene.Create("Main Camera");
        main->AddComponent<eng::Camera>();
        brain = main->AddComponent<eng::CameraBrain>();
        brain->clearance.settings.blockMask = 1u << kBlockLayer;
        brain->clearance.settings.keepOutMask = 1u << kKeepOutLayer;
        auto* vcam = scene.Create("Follow")->AddComponent<eng::VirtualCamera>();
        vcam->follow = &target->GetTransform();
        vcam->lookAt = &target->GetTransform();
        vcam->followSettings = eng::CameraFollowSettings{{0, 0, -10}, 0, 0, 0};
        vcam->aimSettings = eng::CameraAimSettings{};
    }
    eng::SceneObject* Box(float z, float depth, int layer) {
        eng::SceneObject* box = scene.Create("Box");
        box->SetLayer(layer);
        box->GetTransform().SetPosition({0, 0, z});
        box->AddComponent<eng::BoxCollider>()->size = {4, 4, depth};
        return box;
    }
    glm::vec3 Position() const { return brain->GetTransform().Position(); }

    TestScene scene;
    eng::SceneObject* target = nullptr;
    eng::CameraBrain* brain = nullptr;
};

TEST_F(CameraClearanceTest, StandsInFrontOfBlockingSolidsAndOutOfKeepOutOnes) {
    struct Case {
        const char* what;
        float z, depth;
        int layer;
        float cameraZ;
    };
    const float r = eng::CameraClearanceSettings{}.radius;
    const float least = eng::CameraClearanceSettings{}.minDistance;
    const Case cases[] = {
        {"nothing in the way", 30.0f, 1.0f, kBlockLayer, -10.0f},
        {"a solid between: in front of it", -5.0f, 1.0f, kBlockLayer, -4.5f + r},
        {"a solid round the camera: in front of it", -10.0f, 4.0f, kBlockLayer, -8.0f + r},
        {"a keep-out wall between: stays behind it", -5.0f, 1.0f, kKeepOutLayer, -10.0f},
        {"a keep-out wall round the camera: out of it", -10.0f, 4.0f, kKeepOutLayer, -8.0f + r},
        {"a solid against the target: no nearer than the least distance", -0.6f, 1.0f, kBlockLayer, -least},
        {"on a layer of neither mask", -5.0f, 1.0f, 4, -10.0f},
    };
    for (const Case& c : cases) {
        eng::SceneObject* box = Box(c.z, c.depth, c.layer);
        scene->RunFrames(2);
        EXPECT_NEAR(Position().z, c.cameraZ, 1e-3f) << c.what;
        EXPECT_NEAR(Position().x, 0.0f, 1e-4f) << c.what;
        eng::SceneObject::Destroy(box);
        brain->clearance.Reset();
        scene->RunFrames(1);
    }
}

TEST_F(CameraClearanceTest, PullsInAlongTheLineToTheTarget) {
    // Seen from above and to the side, the target stays where it was on the screen.
    auto* vcam = scene->GetWorld().FindFirstActive<eng::VirtualCamera>();
    vcam->followSettings->followOffset = {3, 6, -10};
    Box(-5.0f, 1.0f, kBlockLayer);
    scene->RunFrames(2);
    glm::vec3 wanted(3, 6, -10);
    glm::vec3 at = Position();
    EXPECT_LT(glm::length(at), glm::length(wanted) - 1.0f);
    EXPECT_NEAR(glm::length(glm::cross(glm::normalize(at), glm::normalize(wanted))), 0.0f, 1e-4f);
    EXPECT_LT(at.z, -4.5f) << "in front of the solid's near face";
}

TEST_F(CameraClearanceTest, LetsOutOnlyOnceTheWayStaysClearThenEasesOut) {
    eng::SceneObject* box = Box(-5.0f, 1.0f, kBlockLayer);
    scene->RunFrames(2);
    const float pulled = Position().z;
    ASSERT_GT(pulled, -5.0f);

    // A solid that comes and goes every other frame holds the camera still.
    for (int frame = 0; frame < 60; ++frame) {
        box->SetActive(frame % 2 == 1);
        scene->RunFrames(1);
        EXPECT_NEAR(Position().z, pulled, 1e-4f) << "frame " << frame;
    }

    box->SetActive(false);
    const eng::CameraClearanceSettings settings;
    const int hold = static_cast<int>(settings.releaseDelay * 60.0f) - 1;
    scene->RunFrames(hold);
    EXPECT_NEAR(Position().z, pulled, 1e-4f) << "still held";
    float last = Position().z;
    for (int frame = 0; frame < 120; ++frame) {
        scene->RunFrames(1);
        EXPECT_LE(Position().z, last + 1e-5f) << "out, never back in: frame " << frame;
        last = Position().z;
    }
    EXPECT_NEAR(last, -10.0f, 0.05f);
}

}  // namespace
