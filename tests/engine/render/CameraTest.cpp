/*
 * Checks the camera's projection in both directions: world points to viewport and screen
 * coordinates, and viewport or screen points back to rays. Expected values come from plain
 * trigonometry on a 60 degree vertical view and the portrait screen's aspect, so they depend on
 * the camera's defaults. A new camera sits at the origin looking along +Z. The last test leaves
 * projection aside and covers how the main camera is chosen among several candidates.
 */
#include "engine/render/Camera.h"

#include "fixtures/TestScene.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

namespace {

class CameraTest : public ::testing::Test {
protected:
    eng::Camera& Make(const std::string& name = "Camera") {
        return *scene.Create(name)->AddComponent<eng::Camera>();
    }
    // Depth keeps a fixed tolerance of 0.001, while x and y scale with the expected value: at 1920
    // the allowed error is 0.192.
    static void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
        // Relative past 1: at 1920 px a float's own step is already above 1e-4.
        EXPECT_NEAR(actual.x, expected.x, 1e-4f * std::max(1.0f, std::abs(expected.x))) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4f * std::max(1.0f, std::abs(expected.y))) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
    }

    TestScene scene;  // 1080 x 1920 portrait screen
    // Half of the 60 degree vertical view. Changing the camera's default field of view would break
    // the expected positions built on this.
    const float tanHalf = std::tan(glm::radians(30.0f));
    const float aspect = 1080.0f / 1920.0f;
};

TEST_F(CameraTest, ViewportSpansTheFrustumFromTheBottomLeft) {
    eng::Camera& camera = Make();
    EXPECT_FLOAT_EQ(camera.Aspect(), aspect);
    struct Case {
        glm::vec3 world;
        glm::vec3 viewport;
        const char* what;
    };
    // Half the height of the view at depth 10, about 5.77. Times the aspect of 0.5625 it gives the
    // half width, about 3.25.
    const float h = 10.0f * tanHalf;
    const Case cases[] = {
        {{0, 0, 10}, {0.5f, 0.5f, 10}, "straight ahead"},
        {{0, h, 10}, {0.5f, 1.0f, 10}, "top edge"},
        {{0, -h, 10}, {0.5f, 0.0f, 10}, "bottom edge"},
        {{h * aspect, 0, 10}, {1.0f, 0.5f, 10}, "right edge"},
        {{-h * aspect * 0.5f, 0, 10}, {0.25f, 0.5f, 10}, "halfway to the left edge"},
        {{0, 0, -4}, {0.5f, 0.5f, -4}, "behind"},
    };
    // The point behind the camera keeps its negative depth, and that sign is what tells it from
    // the point straight ahead, since both land on 0.5, 0.5.
    for (const Case& c : cases) ExpectNear(camera.WorldToViewportPoint(c.world), c.viewport, c.what);
}

TEST_F(CameraTest, ViewFollowsTheCameraPoseAlongItsForwardAxis) {
    eng::Camera& camera = Make();
    camera.GetTransform().SetPosition({5, 2, 0});
    camera.GetTransform().SetEulerAngles({0, 90, 0});  // looking along +X, its right is -Z
    ExpectNear(camera.WorldToViewportPoint({15, 2, 0}), {0.5f, 0.5f, 10}, "ahead");
    glm::vec3 right = camera.WorldToViewportPoint({15, 2, -1});
    // With the camera turned to +X, a step to z = -1 is a step to its right, so x must pass the
    // middle while y stays there.
    EXPECT_GT(right.x, 0.5f);
    EXPECT_NEAR(right.y, 0.5f, 1e-4f);
    glm::vec3 below = camera.WorldToViewportPoint({15, 1, 0});
    EXPECT_LT(below.y, 0.5f);

    camera.GetTransform().SetEulerAngles({90, 0, 0});  // pitched to look straight down
    // The camera stands at y = 2, so a point at -8 is 10 units along its view.
    ExpectNear(camera.WorldToViewportPoint({5, -8, 0}), {0.5f, 0.5f, 10}, "below a downward camera");
}

TEST_F(CameraTest, ScreenPointsArePixelsAndTheAspectCanBeOverridden) {
    eng::Camera& camera = Make();
    const float h = 10.0f * tanHalf;
    ExpectNear(camera.WorldToScreenPoint({h * aspect, h, 10}), {1080, 1920, 10}, "top right corner");
    camera.SetAspect(1.0f);
    // At aspect 1 the right edge moves out from h x 0.5625 to h. The vertical angle stays the same
    // and the width follows the aspect.
    ExpectNear(camera.WorldToViewportPoint({h, 0, 10}), {1.0f, 0.5f, 10}, "square view");
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.Aspect(), aspect);
}

TEST_F(CameraTest, RaysThroughViewportPointsLeadBackToThem) {
    eng::Camera& camera = Make();
    camera.GetTransform().SetPosition({1, 3, -2});
    camera.GetTransform().SetEulerAngles({20, -35, 0});
    for (glm::vec3 v :
         {glm::vec3(0.5f, 0.5f, 0), glm::vec3(0, 0, 0), glm::vec3(1, 1, 0), glm::vec3(0.8f, 0.3f, 0)}) {
        eng::Ray ray = camera.ViewportPointToRay(v);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The ray begins on the near plane rather than at the camera itself, so its origin
        // projects to the near distance.
        glm::vec3 start = camera.WorldToViewportPoint(ray.origin);
        EXPECT_NEAR(start.z, camera.nearClipPlane, 1e-4f) << "starts on the near plane";
        // Any point along the ray should project back to the same viewport position; 7 is an
        // arbitrary distance in front of the camera.
        glm::vec3 back = camera.WorldToViewportPoint(ray.GetPoint(7.0f));
        EXPECT_NEAR(back.x, v.x, 1e-4f);
        EXPECT_NEAR(back.y, v.y, 1e-4f);
    }
    // Half of 1080 by 1920 is the middle of the screen, so this ray must run along the forward
    // axis.
    eng::Ray centre = camera.ScreenPointToRay({540, 960, 0});
    glm::vec3 forward = camera.GetTransform().Forward();
    EXPECT_NEAR(glm::dot(centre.direction, forward), 1.0f, 1e-5f);
}

TEST_F(CameraTest, ClipDepthRunsFromNearToFarAsGlExpects) {
    eng::Camera& camera = Make();
    glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    // The camera is at the origin without rotation, so a world z equal to the clip distance lies
    // right on that plane.
    glm::vec4 nearPoint = viewProjection * glm::vec4(0, 0, camera.nearClipPlane, 1);
    glm::vec4 farPoint = viewProjection * glm::vec4(0, 0, camera.farClipPlane, 1);
    // OpenGL clip space runs from -1 at the near plane to 1 at the far plane after the division by
    // w.
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-4f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(eng::Camera::Main(), nullptr);
    Make("Untagged");
    // This camera and the inactive one are made before the expected winner, so either would be
    // returned if its state were ignored.
    eng::Camera& disabled = Make("Disabled");
    disabled.Owner().SetTag("MainCamera");
    disabled.SetEnabled(false);
    eng::Camera& inactive = Make("Inactive");
    inactive.Owner().SetTag("MainCamera");
    inactive.Owner().SetActive(false);
    eng::Camera& first = Make("First");
    first.Owner().SetTag("MainCamera");
    eng::Camera& second = Make("Second");
    second.Owner().SetTag("MainCamera");

    EXPECT_EQ(eng::Camera::Main(), &first);
    first.Owner().SetActive(false);
    // With the first owner inactive, the choice falls to the next eligible camera in creation
    // order.
    EXPECT_EQ(eng::Camera::Main(), &second);
    inactive.Owner().SetActive(true);
    EXPECT_EQ(eng::Camera::Main(), &inactive) << "creation order decides, not activation order";
}

}  // namespace
