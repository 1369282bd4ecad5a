/*
 * Checks how the brain's clearance moves a following camera when boxes stand near the line to its
 * target. A shot builds a fresh scene with the target at the origin, tests add boxes on chosen
 * layers and run frames, and the resulting position and facing are compared with the box faces.
 * Follow damping is zero, so a camera away from its offset got there through clearance. Distances
 * that depend on tuning are taken from default-made settings, not written as numbers.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "fixtures/TestScene.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

// Layers are plain indices here; the masks need the matching bit, so layer 2 becomes 1 << 2 = 4
// and layer 3 becomes 8.
constexpr int kBlockLayer = 2;
constexpr int kKeepOutLayer = 3;

// A brain filming a target at the origin through a virtual camera that follows it at `offset`.
struct Shot {
    explicit Shot(const glm::vec3& offset = {0, 0, -10}) {
        target = scene.Create("Target");
        eng::SceneObject* main = scene.Create("Main Camera");
        main->AddComponent<eng::Camera>();
        brain = main->AddComponent<eng::CameraBrain>();
        brain->clearance.settings.blockMask = 1u << kBlockLayer;
        brain->clearance.settings.keepOutMask = 1u << kKeepOutLayer;
        auto* vcam = scene.Create("Follow")->AddComponent<eng::VirtualCamera>();
        vcam->follow = &target->GetTransform();
        vcam->lookAt = &target->GetTransform();
        vcam->followSettings = eng::CameraFollowSettings{offset, 0, 0, 0};
        vcam->aimSettings = eng::CameraAimSettings{};
    }
    // A box centred at (0, 0, z), `size` across.
    eng::SceneObject* Box(float z, const glm::vec3& size, int layer) {
        eng::SceneObject* box = scene.Create("Box");
        box->SetLayer(layer);
        box->GetTransform().SetPosition({0, 0, z});
        box->AddComponent<eng::BoxCollider>()->size = size;
        return box;
    }
    glm::vec3 Position() const { return brain->GetTransform().Position(); }
    // Whether the target shows at the middle of the picture.
    bool TargetCentred() const {
        glm::vec3 toTarget = glm::normalize(target->GetTransform().Position() - Position());
        // A dot product of 0.999 between unit vectors allows about 2.5 degrees of error.
        return glm::dot(toTarget, brain->GetTransform().Forward()) > 0.999f;
    }

    TestScene scene;
    eng::SceneObject* target = nullptr;
    eng::CameraBrain* brain = nullptr;
};

TEST(CameraClearanceTest, StandsInFrontOfBlockingSolidsAndOutOfKeepOutOnes) {
    struct Case {
        const char* what;
        float z, depth;
        int layer;
        float cameraZ;
    };
    // The camera keeps this distance from a face. The box at -10 with depth 4 has its near face at
    // -8, hence -8 + r.
    const float r = eng::CameraClearanceSettings{}.radius;
    const Case cases[] = {
        {"nothing in the way", 30.0f, 1.0f, kBlockLayer, -10.0f},
        {"a solid between: in front of it", -7.0f, 1.0f, kBlockLayer, -6.5f + r},
        {"a solid round the camera: in front of it", -10.0f, 4.0f, kBlockLayer, -8.0f + r},
        {"a keep-out wall between: stays behind it", -5.0f, 1.0f, kKeepOutLayer, -10.0f},
        {"a keep-out wall round the camera: out of it", -10.0f, 4.0f, kKeepOutLayer, -8.0f + r},
        {"on a layer of neither mask", -5.0f, 1.0f, 4, -10.0f},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so no box or held distance carries over from the last one.
        Shot shot;
        shot.Box(c.z, {4, 4, c.depth}, c.layer);
        shot.scene->RunFrames(2);
        EXPECT_NEAR(shot.Position().z, c.cameraZ, 1e-3f) << c.what;
        EXPECT_NEAR(shot.Position().x, 0.0f, 1e-4f) << c.what;
        EXPECT_TRUE(shot.TargetCentred()) << c.what;
        EXPECT_EQ(shot.brain->clearance.Swing(), glm::vec2(0.0f)) << c.what << ": room enough on the line";
    }
}

TEST(CameraClearanceTest, PullsInAlongTheLineToTheTarget) {
    const glm::vec3 wanted(3, 6, -10);
    Shot shot(wanted);
    // The box must be this wide: at z = -6.5 the wanted line is at x 1.95 and y 3.9, which a box 4
    // across would miss.
    shot.Box(-7.0f, {20, 20, 1}, kBlockLayer);
    shot.scene->RunFrames(2);
    glm::vec3 at = shot.Position();
    EXPECT_GT(at.z, -6.5f) << "in front of the solid's near face";
    // The cross product of two unit vectors has the sine of their angle as its length, so zero
    // means the camera stayed on the wanted line.
    EXPECT_NEAR(glm::length(glm::cross(glm::normalize(at), glm::normalize(wanted))), 0.0f, 1e-4f);
    EXPECT_TRUE(shot.TargetCentred());
}

TEST(CameraClearanceTest, WithNoRoomOnTheLineItSwingsRoundToASideWithRoomStillFacingTheTarget) {
    // A wall right behind the target: nowhere to stand on the wanted line.
    Shot shot;
    // The wall spans z -1.2 to -0.2, leaving just 0.2 between the target and its near face.
    shot.Box(-0.7f, {8, 8, 1}, kBlockLayer);
    shot.scene->RunFor(2.0);
    glm::vec3 at = shot.Position();
    const eng::CameraClearanceSettings settings;
    EXPECT_GE(glm::length(at), settings.minDistance);
    EXPECT_GT(at.z, -0.2f + settings.radius - 1e-3f) << "on the open side of the wall";
    EXPECT_TRUE(shot.TargetCentred());
    eng::RaycastHit hit;
    // The target is at the origin, so -at points to it and the length of at covers the whole way.
    EXPECT_FALSE(eng::Physics::Raycast(at, -at, glm::length(at), 1u << kBlockLayer, hit))
        << "nothing between";
}

TEST(CameraClearanceTest, LetsOutOnlyOnceTheWayStaysClearThenEasesOut) {
    Shot shot;
    eng::SceneObject* box = shot.Box(-7.0f, {4, 4, 1}, kBlockLayer);
    shot.scene->RunFrames(2);
    const float pulled = shot.Position().z;
    ASSERT_GT(pulled, -6.5f);

    // A solid that comes and goes every other frame holds the camera still.
    for (int frame = 0; frame < 60; ++frame) {
        // The box is away on even frames and back on odd ones. Frame 59 is odd, so the solid is
        // present just before the release is timed.
        box->SetActive(frame % 2 == 1);
        shot.scene->RunFrames(1);
        EXPECT_NEAR(shot.Position().z, pulled, 1e-4f) << "frame " << frame;
    }

    box->SetActive(false);
    const eng::CameraClearanceSettings settings;
    // One frame short of the delay: a delay of 0.5 s would give 30 - 1 = 29 frames.
    const int hold = static_cast<int>(settings.releaseDelay * 60.0f) - 1;
    shot.scene->RunFrames(hold);
    EXPECT_NEAR(shot.Position().z, pulled, 1e-4f) << "still held";
    float last = shot.Position().z;
    for (int frame = 0; frame < 120; ++frame) {
        shot.scene->RunFrames(1);
        // Moving out means z falling toward -10, so z may not rise from one frame to the next.
        EXPECT_LE(shot.Position().z, last + 1e-5f) << "out, never back in: frame " << frame;
        last = shot.Position().z;
    }
    // The ease-out closes in on the full distance gradually, hence the wide tolerance.
    EXPECT_NEAR(last, -10.0f, 0.05f);
}

}  // namespace
