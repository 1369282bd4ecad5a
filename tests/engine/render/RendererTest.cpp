/*
 * Covers what a renderer keeps for itself on top of shared assets: material instances over
 * sharedMaterials, and blend shape weights over a shared mesh. GetMaterial and GetMaterials make
 * instances on demand and hand them out for editing, while DrawMaterial tells what a slot would
 * draw: its instance if that was made from the asset now assigned, otherwise the asset, and null
 * past the last slot. The skinned fixture builds on the plain one and leaves its mesh unassigned,
 * so that a renderer without a mesh can be tested too.
 */
#include "fixtures/TestScene.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<const eng::Material> XRayAsset() {
    auto m = std::make_shared<eng::Material>();
    m->name = "XRayBone";
    m->shader = "XRayBone";
    m->SetFloat("_Fill", 0.0f);
    m->SetColor("_BaseColor", {1, 1, 1, 1});
    return m;
}

class RendererTest : public ::testing::Test {
protected:
    TestScene scene;
};

TEST_F(RendererTest, EditingOneRenderersMaterialLeavesTheAssetAndOtherRenderersAlone) {
    const auto asset = XRayAsset();
    auto* a = scene.Create("A")->AddComponent<eng::SkinnedMeshRenderer>();
    auto* b = scene.Create("B")->AddComponent<eng::SkinnedMeshRenderer>();
    a->sharedMaterials = {asset};
    b->sharedMaterials = {asset};
    // Comparing addresses shows that no copy has been made yet.
    EXPECT_EQ(a->DrawMaterial(0), asset.get()) << "before any edit the asset itself is drawn";

    a->GetMaterial().SetFloat("_Fill", 1.0f);
    // A second call must return the same instance; if it began again from the asset, the _Fill
    // value of 1 set just before would be lost.
    a->GetMaterial().SetColor("_BaseColor", {0, 1, 0, 1});

    EXPECT_TRUE(a->HasMaterialInstances());
    EXPECT_FALSE(b->HasMaterialInstances());
    EXPECT_FLOAT_EQ(a->DrawMaterial(0)->GetFloat("_Fill"), 1.0f);
    EXPECT_EQ(a->DrawMaterial(0)->shader, "XRayBone") << "the instance starts as a copy of the asset";
    EXPECT_FLOAT_EQ(asset->GetFloat("_Fill"), 0.0f);
    EXPECT_EQ(asset->GetColor("_BaseColor"), glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(b->DrawMaterial(0), asset.get());
}

TEST_F(RendererTest, InstancesCoverEverySlotAndFollowAReplacedAsset) {
    auto* r = scene.Create("Wall")->AddComponent<eng::MeshRenderer>();
    auto brick = std::make_shared<eng::Material>();
    brick->SetFloat("_CutoutSize", 0.0f);
    r->sharedMaterials = {brick, XRayAsset()};
    // The loop variable is a reference to the stored instance. The second asset has no
    // _CutoutSize, so there the call adds the property to the instance.
    for (eng::Material& m : r->GetMaterials()) m.SetFloat("_CutoutSize", 0.1f);
    ASSERT_EQ(r->GetMaterials().size(), 2u);
    EXPECT_FLOAT_EQ(r->DrawMaterial(1)->GetFloat("_CutoutSize"), 0.1f);
    EXPECT_FLOAT_EQ(r->GetMaterials()[0].GetFloat("_CutoutSize"), 0.1f) << "asking again keeps the edits";

    auto glass = std::make_shared<eng::Material>();
    glass->name = "Glass";
    // The element is replaced directly, with no call that tells the renderer, so it has to notice
    // by itself that slot 0 no longer holds the asset its instance came from.
    r->sharedMaterials[0] = glass;
    // Checked before GetMaterial, which makes a new instance and so changes the address that is
    // drawn.
    EXPECT_EQ(r->DrawMaterial(0), glass.get()) << "a newly assigned asset shows at once";
    EXPECT_EQ(r->GetMaterial().name, "Glass") << "and its instance starts again from it";
    EXPECT_FLOAT_EQ(r->DrawMaterial(1)->GetFloat("_CutoutSize"), 0.1f) << "other slots keep their edits";
    EXPECT_EQ(r->DrawMaterial(2), nullptr);
}

TEST_F(RendererTest, RendererWithoutMaterialsGetsOneDefaultInstance) {
    auto* r = scene.Create("Bare")->AddComponent<eng::MeshRenderer>();
    EXPECT_EQ(r->MaterialCount(), 0u);
    EXPECT_EQ(r->DrawMaterial(0), nullptr);
    // With no slots at all, asking for the material creates one, which is why the count goes from
    // 0 to 1.
    r->GetMaterial().SetColor("_BaseColor", {1, 0, 0, 1});
    EXPECT_EQ(r->MaterialCount(), 1u);
    EXPECT_EQ(r->DrawMaterial(0)->GetColor("_BaseColor"), glm::vec4(1, 0, 0, 1));
}

TEST(MaterialTest, GettersFallBackForMissingNamesAndOtherTypes) {
    eng::Material m;
    m.SetFloat("_Fill", 0.5f);
    m.SetVector("_CutoutPos", {0.2f, 0.3f, 0, 0});
    EXPECT_FLOAT_EQ(m.GetFloat("_Fill"), 0.5f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing", 7.0f), 7.0f);
    EXPECT_EQ(m.GetColor("_Fill", {0, 0, 1, 1}), glm::vec4(0, 0, 1, 1)) << "a float is no colour";
    EXPECT_EQ(m.GetVector("_CutoutPos"), glm::vec4(0.2f, 0.3f, 0, 0));
    EXPECT_TRUE(m.HasProperty("_CutoutPos"));
    EXPECT_FALSE(m.HasProperty("_BaseColor"));
    // A name holds one value of one type: the float 0.5 is gone once the colour is set, so
    // GetFloat returns its fallback.
    m.SetColor("_Fill", {1, 1, 1, 1});
    EXPECT_FLOAT_EQ(m.GetFloat("_Fill", -1.0f), -1.0f) << "setting another type replaces the property";
}

class SkinnedMeshRendererTest : public RendererTest {
protected:
    SkinnedMeshRendererTest() {
        auto mesh = std::make_shared<eng::Mesh>();
        mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh->indices = {0, 1, 2};
        mesh->blendShapes = {{"Up", {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}}},
                             {"Out", {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}}}};
        // The local mesh is mutable while it is filled and hides the member of the same name,
        // hence the explicit this.
        this->mesh = mesh;
        renderer = scene.Create("Bone")->AddComponent<eng::SkinnedMeshRenderer>();
    }
    std::shared_ptr<const eng::Mesh> mesh;
    eng::SkinnedMeshRenderer* renderer = nullptr;
};

TEST_F(SkinnedMeshRendererTest, WeightsClampAndIgnoreIndicesOutOfRange) {
    EXPECT_EQ(renderer->BlendShapeCount(), 0) << "no mesh, no shapes";
    // Without a mesh there is no shape 0, so the weight is dropped and not remembered: after the
    // mesh is assigned, both weights are still 0.
    renderer->SetBlendShapeWeight(0, 50.0f);
    EXPECT_EQ(renderer->GetBlendShapeWeight(0), 0.0f);

    renderer->sharedMesh = mesh;
    ASSERT_EQ(renderer->BlendShapeCount(), 2);
    EXPECT_EQ(renderer->BlendShapeWeights(), (std::vector<float>{0, 0})) << "shapes start unweighted";
    // 120 is clamped to 100 and -5 to 0, while indices 2 and -1 lie outside the two shapes and
    // change nothing.
    renderer->SetBlendShapeWeight(0, 120.0f);
    renderer->SetBlendShapeWeight(1, -5.0f);
    renderer->SetBlendShapeWeight(2, 40.0f);
    renderer->SetBlendShapeWeight(-1, 40.0f);
    EXPECT_EQ(renderer->BlendShapeWeights(), (std::vector<float>{100, 0}));
    EXPECT_EQ(renderer->GetBlendShapeWeight(2), 0.0f);
    EXPECT_EQ(renderer->GetBlendShapeWeight(-1), 0.0f);
}

TEST_F(SkinnedMeshRendererTest, RenderersSharingAMeshDeformIndependently) {
    auto* other = scene.Create("Other")->AddComponent<eng::SkinnedMeshRenderer>();
    renderer->sharedMesh = mesh;
    other->sharedMesh = mesh;
    renderer->SetBlendShapeWeight(0, 50.0f);
    other->SetBlendShapeWeight(1, 100.0f);

    std::vector<glm::vec3> baked;
    renderer->BakeMesh(baked);
    // Half of Up takes vertex 1 from (1,0,0) to (1,0.5,0). The second bake goes into the same
    // vector and must replace it: all of Out gives (2,0,0), with no trace of the 0.5.
    EXPECT_EQ(baked[1], glm::vec3(1, 0.5f, 0));
    other->BakeMesh(baked);
    EXPECT_EQ(baked[1], glm::vec3(2, 0, 0));
    EXPECT_EQ(mesh->positions[1], glm::vec3(1, 0, 0));
}

}  // namespace
