/*
 * Drives VisibleRenderEvent through whole frames and records what it reports. SetUp places a
 * camera at the origin and a box sign ten units in front of it, and the sign's two actions append
 * a word to the shared log. A test picks the renderer with Draw(), moves, hides or relayers the
 * sign or swaps cameras, runs a few frames and compares the whole log. Because the log only grows,
 * each comparison also proves that no extra event came in between.
 */
#include "fixtures/TestScene.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "game/support/VisibleRenderEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Builds each frame's draw list as the GL renderer does, with no GPU.
class ListRenderer : public eng::FrameRenderer {
public:
    void Render(const eng::World& world) override { eng::DrawListBuilder::Build(world, list); }
    eng::DrawList list;
};

class VisibleRenderEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::SceneObject* camera = scene.Create("MainCamera");
        camera->SetTag("MainCamera");
        lens = camera->AddComponent<eng::Camera>();
        sign = scene.Create("Sign");
        sign->GetTransform().SetPosition({0, 0, 10});
        sign->AddComponent<eng::MeshRenderer>()->mesh = eng::ProceduralMesh::Box();
        auto* events = sign->AddComponent<VisibleRenderEvent>();
        events->OnVisible = [this] { log += "visible "; };
        events->OnInvisible = [this] { log += "invisible "; };
    }
    // Must come before the frames are run: without a renderer no draw list is built and the log
    // stays empty.
    void Draw() { scene->SetRenderer(std::make_unique<ListRenderer>()); }

    TestScene scene;
    eng::Camera* lens = nullptr;
    eng::SceneObject* sign = nullptr;
    std::string log;
};

TEST_F(VisibleRenderEventTest, ComingIntoViewAndLeavingItEachRunTheirActionOnce) {
    Draw();
    scene->RunFrames(5);
    EXPECT_EQ(log, "visible ");
    sign->GetTransform().SetPosition({0, 0, -10});  // behind the camera
    scene->RunFrames(5);
    EXPECT_EQ(log, "visible invisible ");
    sign->GetTransform().SetPosition({0, 0, 10});
    scene->RunFrames(3);
    EXPECT_EQ(log, "visible invisible visible ");
}

TEST_F(VisibleRenderEventTest, AHiddenObjectOrALayerTheCameraLeavesOutIsNotVisible) {
    Draw();
    scene->RunFrames(3);
    // Clears bit 14 alone, so the camera skips layer 14 but still draws layer 0, which brings the
    // sign back below.
    lens->cullingMask = ~(1u << 14);
    sign->SetLayer(14);
    scene->RunFrames(3);
    EXPECT_EQ(log, "visible invisible ");
    sign->SetLayer(0);
    scene->RunFrames(3);
    EXPECT_EQ(log, "visible invisible visible ");
    sign->GetComponent<eng::MeshRenderer>()->SetEnabled(false);
    scene->RunFrames(3);
    EXPECT_EQ(log, "visible invisible visible invisible ");
}

TEST_F(VisibleRenderEventTest, ACameraDrawingIntoATextureCountsAsAnyOther) {
    Draw();
    // Done before the first frame, so the one "visible " in the log can only come from the texture
    // camera.
    lens->Owner().SetActive(false);  // no main camera: nothing on screen
    eng::SceneObject* window = scene.Create("XRayCamera");
    window->GetTransform().SetPosition({0, 0, 5});
    window->AddComponent<eng::Camera>()->targetTexture = "xray";
    scene->RunFrames(3);
    EXPECT_EQ(log, "visible ");
    window->SetActive(false);
    scene->RunFrames(3);
    EXPECT_EQ(log, "visible invisible ");
}

TEST_F(VisibleRenderEventTest, AHeadlessRuntimeDrawsNothingSoNothingIsEverVisible) {
    // Draw() is left out here on purpose, although the sign stands in front of the camera.
    scene->RunFrames(10);
    EXPECT_EQ(log, "");
}

}  // namespace
