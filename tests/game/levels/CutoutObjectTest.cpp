/*
 * Checks that walls between the camera and the character get a hole at the character's place on
 * screen, written into each wall's own materials and not the shared one. The hole is updated every
 * frame for walls the ray crosses. Expected positions are computed from the same camera, so they
 * follow the character as the tests move it.
 */
#include "game/levels/CutoutObject.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "fixtures/TestScene.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int kWallLayer = 8;
constexpr int kOtherLayer = 9;

// A camera at the origin looking along +Z at a character 10 m away; walls across the view.
class CutoutObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        player = scene.Create("Player");
        player->GetTransform().SetPosition({1, 2, 10});
        eng::SceneObject* object = scene.Create("Camera");
        camera = object->AddComponent<eng::Camera>();
        cutout = object->AddComponent<CutoutObject>();
        cutout->targetObject = &player->GetTransform();
        cutout->wallMask = LayerMask::Of({kWallLayer});
    }
    eng::MeshRenderer* Wall(const std::string& name, float z, int layer) {
        eng::SceneObject* wall = scene.Create(name);
        wall->GetTransform().SetPosition({0, 0, z});
        wall->SetLayer(layer);
        // Wide enough that the ray still crosses the wall when the character moves sideways, so
        // depth and layer decide which walls are hit.
        wall->AddComponent<eng::BoxCollider>()->size = {20, 20, 0.2f};
        auto* renderer = wall->AddComponent<eng::MeshRenderer>();
        // Two slots with one shared material show both that each slot is handled and that the
        // shared asset stays untouched.
        renderer->sharedMaterials = {shared, shared};
        return renderer;
    }
    glm::vec4 Expected() const {
        glm::vec3 v = camera->WorldToViewportPoint(player->GetTransform().Position());
        // Viewport y is divided by 1080 / 1920 = 0.5625, so mid-height 0.5 becomes about 0.889; x
        // is used as it is.
        return {v.x, v.y / (1080.0f / 1920.0f), 0, 0};
    }
    static void ExpectCut(eng::Material& m, const glm::vec4& pos, const std::string& what) {
        // The default of -1 cannot match the expected zeros in z and w, so a property that was
        // never set fails.
        glm::vec4 actual = m.GetVector("_CutoutPos", glm::vec4(-1));
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], pos[i], 1e-5f) << what << " component " << i;
        EXPECT_FLOAT_EQ(m.GetFloat("_CutoutSize"), 0.1f) << what;
        EXPECT_FLOAT_EQ(m.GetFloat("_FalloffSize"), 0.05f) << what;
    }

    TestScene scene;
    std::shared_ptr<const eng::Material> shared = std::make_shared<eng::Material>();
    eng::SceneObject* player = nullptr;
    eng::Camera* camera = nullptr;
    CutoutObject* cutout = nullptr;
};

TEST_F(CutoutObjectTest, EveryWallHitGetsTheCutoutInEveryMaterialInstance) {
    eng::MeshRenderer* nearWall = Wall("Near", 3, kWallLayer);
    eng::MeshRenderer* farWall = Wall("Far", 6, kWallLayer);
    // At 8 m it also stands before the character at 10 m, so the layer alone keeps it out.
    eng::MeshRenderer* offMask = Wall("OffMask", 8, kOtherLayer);
    scene->RunFrames(1);
    EXPECT_EQ(cutout->MainCamera(), camera);

    glm::vec4 first = Expected();
    for (eng::MeshRenderer* wall : {nearWall, farWall}) {
        ASSERT_EQ(wall->GetMaterials().size(), 2u);
        for (eng::Material& m : wall->GetMaterials()) ExpectCut(m, first, wall->Owner().Name());
    }
    EXPECT_FALSE(offMask->HasMaterialInstances()) << "a wall outside the mask is left alone";
    EXPECT_FALSE(shared->HasProperty("_CutoutPos")) << "the shared asset is never edited";

    // Every frame: the hole moves with the character.
    player->GetTransform().SetPosition({-1, -2, 10});
    scene->RunFrames(1);
    glm::vec4 second = Expected();
    // If both positions were equal, the checks below would pass even with a stale hole.
    ASSERT_NE(first, second);
    for (eng::Material& m : farWall->GetMaterials()) ExpectCut(m, second, "far, second frame");

    // A wall the ray no longer crosses keeps what it got last.
    player->GetTransform().SetPosition({0, 0, 4});
    scene->RunFrames(1);
    for (eng::Material& m : farWall->GetMaterials()) ExpectCut(m, second, "far, passed");
    for (eng::Material& m : nearWall->GetMaterials()) ExpectCut(m, Expected(), "near, still in the way");
}

}  // namespace
