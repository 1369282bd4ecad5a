// Small scenes drawn by the real GL renderer offscreen, on the desktop GL and the GL ES path: what
// the player sees of the wall cut-out, of props that hide, of static batches, particles and the
// X-ray view.
#include "fixtures/DrawnScene.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/StaticBatch.h"
#include "game/levels/CutoutObject.h"
#include "game/levels/LayerMask.h"
#include "game/levels/Layers.h"

#include <gtest/gtest.h>

#include <glm/common.hpp>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Builds small scenes of boxes and a sphere, draws them offscreen and judges the result by
// sampling colours at viewport points from 0 to 1. Most tests draw a picture, change one thing,
// draw again and compare, so the first picture proves the starting state. The fixture holds the
// scene, the renderer and a shared box mesh, and its bool parameter runs each test on both GL
// paths. Colour checks use wide margins because lighting shifts the material colours.
std::shared_ptr<eng::Material> Lit(const glm::vec4& colour, const char* shader = "Lit") {
    auto m = std::make_shared<eng::Material>();
    m->shader = shader;
    m->SetColor("_BaseColor", colour);
    return m;
}

// Cannot hold together with Greyish: this needs red more than 0.2 above green, that one needs them
// within 0.08.
bool Reddish(const glm::vec3& c) { return c.x > 0.35f && c.x > c.y + 0.2f && c.x > c.z + 0.2f; }
// The lower bound on red keeps near-black from passing as grey, and blue gets a wider tolerance
// than green.
bool Greyish(const glm::vec3& c) {
    return c.x > 0.2f && std::abs(c.x - c.y) < 0.08f && std::abs(c.y - c.z) < 0.12f;
}

// Puts the sampled colour into failure messages, since a bare true or false would not tell how far
// off it was.
std::string Show(const glm::vec3& c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z) + ")";
}

// The parameter is true for the GL ES path and false for desktop GL.
class ScenePictureTest : public ::testing::TestWithParam<bool> {
protected:
    ScenePictureTest() : drawn(GetParam()) {}

    // The main camera at the origin, looking along +Z.
    eng::Camera* MainCamera() {
        eng::SceneObject* object = drawn.scene.Create("MainCamera");
        object->SetTag("MainCamera");
        return object->AddComponent<eng::Camera>();
    }
    // Size is applied as scale on the one shared mesh, so boxes differ only in transform, layer
    // and material.
    eng::MeshRenderer* Box(const char* name, const glm::vec3& position, const glm::vec3& size,
                           std::shared_ptr<const eng::Material> material, int layer = 0) {
        eng::SceneObject* object = drawn.scene.Create(name);
        object->SetLayer(layer);
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetLocalScale(size);
        auto* renderer = object->AddComponent<eng::MeshRenderer>();
        renderer->mesh = box;
        renderer->sharedMaterials = {std::move(material)};
        return renderer;
    }

    // GoogleTest builds a new fixture for each test, so objects and textures from one test do not
    // reach the next.
    DrawnScene drawn;
    std::shared_ptr<const eng::Mesh> box = eng::ProceduralMesh::Box();
};

TEST_P(ScenePictureTest, TheWallCutOutShowsTheCharacterBehindTheWall) {
    eng::Camera* camera = MainCamera();
    eng::MeshRenderer* character = Box("Character", {0, 0, 10}, {1, 2, 1}, Lit({0.9f, 0.1f, 0.1f, 1}));
    // Stands at depth 5, between the camera at 0 and the character at 10, and is wide enough to
    // cover the whole character.
    eng::MeshRenderer* wall =
        Box("Wall", {0, 0, 5}, {20, 20, 0.2f}, Lit({0.6f, 0.6f, 0.6f, 1}), Layers::Wall);
    // The wall's layer must be one that wallMask below contains.
    wall->Owner().AddComponent<eng::BoxCollider>();

    Picture before = drawn.Draw(2);
    // Without this check, a red centre later on could mean that the wall had not covered the
    // character in the first place.
    EXPECT_TRUE(Greyish(before.AtViewport(0.5f, 0.5f)))
        << "the wall hides the character: " << Show(before.AtViewport(0.5f, 0.5f));

    auto* cutout = camera->Owner().AddComponent<CutoutObject>();
    cutout->targetObject = &character->GetTransform();
    cutout->wallMask = LayerMask::Of({Layers::Wall});
    Picture after = drawn.Draw(2);
    // Separate names keep the picture of one GL path from overwriting the other's.
    after.Keep(GetParam() ? "cutout-gles.png" : "cutout.png");
    EXPECT_TRUE(Reddish(after.AtViewport(0.5f, 0.5f)))
        << "seen through the hole: " << Show(after.AtViewport(0.5f, 0.5f));
    // Still inside the hole at 0.05 below the centre, while the points at 0.15 above and below
    // must show wall, so the hole's edge lies between the two.
    EXPECT_TRUE(Reddish(after.AtViewport(0.5f, 0.45f))) << Show(after.AtViewport(0.5f, 0.45f));
    // The hole is round and small: the wall still stands around it.
    for (glm::vec2 p :
         {glm::vec2(0.5f, 0.65f), glm::vec2(0.5f, 0.35f), glm::vec2(0.2f, 0.5f), glm::vec2(0.8f, 0.5f)})
        EXPECT_TRUE(Greyish(after.AtViewport(p.x, p.y)))
            << p.x << ", " << p.y << ": " << Show(after.AtViewport(p.x, p.y));
}

TEST_P(ScenePictureTest, AStaticBatchDrawsTheSamePictureInFewerCallsAndLeavesOutAHiddenPiece) {
    MainCamera()->Owner().GetTransform().SetPosition({0, 2, -6});
    std::vector<eng::MeshRenderer*> pieces;
    // Unit cubes spaced 1.5 apart, centred on the camera: x runs from -3.75 to 3.75 with gaps of
    // 0.5. Their red runs from 0.2 to 0.8, so each has its own colour and a merge that lost the
    // colours would show.
    for (int i = 0; i < 6; ++i)
        pieces.push_back(Box("Piece", {static_cast<float>(i) * 1.5f - 3.75f, 2.0f, 4.0f}, {1, 1, 1},
                             Lit({0.2f + 0.12f * static_cast<float>(i), 0.5f, 0.3f, 1})));
    Picture apart = drawn.Draw(2);
    // Has to be read before the next Draw, because the count covers only the latest one.
    int apartCalls = drawn.renderer->LastDrawCalls();

    eng::SceneObject* root = drawn.scene.Create("Geometry");
    // Combine is given only the root, so the pieces must be its children first.
    for (eng::MeshRenderer* piece : pieces) piece->GetTransform().SetParent(&root->GetTransform());
    eng::StaticBatch* batch = eng::StaticBatch::Combine(*root);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->Groups().size(), 1u) << "one look, one merged mesh, whatever the colours";
    Picture merged = drawn.Draw(2);
    EXPECT_LT(drawn.renderer->LastDrawCalls(), apartCalls);
    int differing = 0;
    // Works on single colour bytes, not pixels: a byte may drift by 3 of 255, and fewer than 50
    // bytes may drift further.
    for (size_t i = 0; i < apart.rgba.size(); ++i)
        if (std::abs(int(apart.rgba[i]) - int(merged.rgba[i])) > 3) ++differing;
    EXPECT_LT(differing, 50) << "the merged pieces look as they did apart";

    // A piece switched off (a prop hiding from the camera) is not drawn; the batch draws the rest.
    // Piece 2 stands 0.385 of the width from the left, piece 1 at 0.12.
    pieces[2]->Owner().SetActive(false);
    Picture hidden = drawn.Draw(2);
    EXPECT_GT(glm::length(hidden.AtViewport(0.385f, 0.5f) - merged.AtViewport(0.385f, 0.5f)), 0.1f)
        << "the hidden piece is gone";
    // Exact equality is fair here, since nothing near piece 1 changed between the two pictures.
    EXPECT_EQ(hidden.AtViewport(0.12f, 0.5f), merged.AtViewport(0.12f, 0.5f)) << "the others stay";
    EXPECT_FALSE(pieces[2]->IsVisible());
    EXPECT_TRUE(pieces[0]->IsVisible());
}

TEST_P(ScenePictureTest, ParticlesGlowAdditivelyWhereTheyBurst) {
    MainCamera();
    // Unlit, so its colour does not depend on lighting and any change at the centre comes from the
    // particle.
    Box("Backdrop", {0, 0, 12}, {30, 30, 0.2f}, Lit({0.25f, 0.3f, 0.4f, 1}, "Unlit"));
    // Drawn before the burst exists, as the reference for both comparisons below.
    Picture plain = drawn.Draw(1);
    eng::SceneObject* burst = drawn.scene.Create("Burst");
    burst->GetTransform().SetPosition({0, 0, 6});
    auto* stars = burst->AddComponent<eng::ParticleSystem>();
    stars->sprite = eng::ParticleSystem::Sprite::Star;
    stars->additive = true;
    stars->count = 1;
    // One particle that neither moves, grows nor changes colour, and whose 5 second life outlasts
    // the two drawn frames, so the sample at the centre does not depend on timing.
    stars->speed = 0.0f;
    stars->size = stars->endSize = 2.0f;
    stars->lifetime = stars->duration = 5.0f;
    stars->color = stars->endColor = {1, 0.9f, 0.6f, 1};
    Picture shown = drawn.Draw(2);
    glm::vec3 before = plain.AtViewport(0.5f, 0.5f), after = shown.AtViewport(0.5f, 0.5f);
    EXPECT_GT(after.x, before.x + 0.4f) << Show(before) << " -> " << Show(after);
    // Blue tells adding from covering: the backdrop already has some, and added light can only
    // raise it or leave it at its maximum.
    EXPECT_GE(after.z, before.z) << "light adds, never darkens";
    EXPECT_EQ(shown.AtViewport(0.1f, 0.9f), plain.AtViewport(0.1f, 0.9f)) << "only where it is";
}

TEST_P(ScenePictureTest, AnXRayCameraDrawsASeeThroughBlueBodyAroundWhiteBonesIntoItsTexture) {
    MainCamera();
    eng::SceneObject* lens = drawn.scene.Create("XRayCamera");
    lens->GetTransform().SetPosition({0, 0, -3});
    auto* camera = lens->AddComponent<eng::Camera>();
    camera->targetTexture = "xray";
    camera->targetSize = {256, 256};
    camera->style = eng::CameraStyle::XRay;
    camera->clearFlags = eng::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.03f, 0.09f, 0.17f, 1};
    // Only these two layers reach the texture; the red box on the Enviroment layer stands behind
    // the body and must stay out.
    camera->cullingMask = (1u << Layers::Player) | (1u << Layers::XRay);
    eng::MeshRenderer* body =
        Box("Body", {0, 0, 0}, {1.6f, 1.6f, 1.6f}, Lit({0.9f, 0.6f, 0.4f, 1}), Layers::Player);
    body->mesh = eng::ProceduralMesh::Sphere(32);
    Box("Bone", {0, 0, 0}, {0.3f, 1.2f, 0.3f}, Lit({1, 1, 1, 1}, "XRayBone"), Layers::XRay);
    Box("Elsewhere", {0, 0, 3}, {5, 5, 0.2f}, Lit({0.9f, 0.1f, 0.1f, 1}), Layers::Enviroment);

    // The returned picture is ignored; drawing the frame is what fills the camera's own texture.
    drawn.Draw(1);
    // Zero is GL's name for no texture.
    ASSERT_NE(drawn.renderer->NamedTexture("xray"), 0u);
    Picture xRay;
    ASSERT_TRUE(drawn.renderer->ReadTexture("xray", xRay.rgba, xRay.width, xRay.height));
    ASSERT_EQ(xRay.width, 256);
    glm::vec3 bone = xRay.AtViewport(0.5f, 0.5f);
    // The sphere's edge is 0.23 of the width from the middle.
    glm::vec3 inside = xRay.AtViewport(0.5f + 0.11f, 0.5f);
    // The edge lies near 0.73, so 0.72 is just within it, while the inner sample at 0.61 is about
    // half way out and clear of the thin bone.
    glm::vec3 edge = xRay.AtViewport(0.5f + 0.22f, 0.5f);
    glm::vec3 outside = xRay.AtViewport(0.05f, 0.05f);
    // Testing the smallest channel requires all three to be bright, so a strong blue alone does
    // not pass for white.
    EXPECT_GT(std::min({bone.x, bone.y, bone.z}), 0.75f) << "the bone glows near-white: " << Show(bone);
    EXPECT_GT(inside.z, inside.x + 0.05f) << "the body over the background is blue: " << Show(inside);
    EXPECT_GT(edge.z, inside.z + 0.1f)
        << "and brighter toward its edge: " << Show(inside) << " " << Show(edge);
    EXPECT_GT(edge.z, edge.x + 0.2f) << Show(edge);
    // The expected 0.17 is the blue of the background colour set above.
    EXPECT_NEAR(outside.z, 0.17f, 0.02f)
        << "the dark monitor blue, not the red wall it leaves out: " << Show(outside);
    EXPECT_FALSE(Reddish(outside));
}

// The generator turns false and true into readable suffixes, so a failing test names its GL path.
INSTANTIATE_TEST_SUITE_P(Paths, ScenePictureTest, ::testing::Values(false, true), [](const auto& info) {
    return info.param ? std::string("GlEs") : std::string("DesktopGl");
});

}  // namespace
