/*
 * Checks what DrawListBuilder::Build writes into a DrawList: which renderers become items, and the
 * mesh, material, world matrix, deformed positions and view bits each item carries. Each test
 * fills a scene, runs at least one frame and then builds and reads the list. Items are looked up
 * by index, so the expectations lean on renderers being listed in the order they were created. The
 * last test installs a FrameRenderer instead, so that the build happens inside the frame loop.
 */
#include "fixtures/TestScene.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {

// Returned as const because renderers share it; a renderer that wants another colour has to take
// its own instance.
std::shared_ptr<const eng::Material> Coloured(const glm::vec4& colour) {
    auto m = std::make_shared<eng::Material>();
    m->SetColor("_BaseColor", colour);
    return m;
}

// A quad of four vertices whose one blend shape lifts every vertex by 2 at full weight.
std::shared_ptr<const eng::Mesh> LiftingQuad() {
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->positions = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    mesh->normals.assign(4, {0, 1, 0});
    // Wound so that both triangles face up, like the normals: for 0, 2, 1 the cross product of (1,
    // 0, 1) and (1, 0, 0) is (0, 1, 0).
    mesh->indices = {0, 2, 1, 0, 3, 2};
    // One delta per vertex, so the 4 here has to follow the number of positions.
    mesh->blendShapes.push_back({"Lift", std::vector<glm::vec3>(4, {0, 2, 0})});
    return mesh;
}

class DrawListBuilderTest : public ::testing::Test {
protected:
    // Tagged as the main camera, which is what fills list.view. Scenes that skip this call expect
    // hasCamera to be false.
    eng::Camera* AddMainCamera(const glm::vec3& position) {
        eng::SceneObject* object = scene.Create("MainCamera");
        object->SetTag("MainCamera");
        object->GetTransform().SetLocalPosition(position);
        return object->AddComponent<eng::Camera>();
    }
    // Starts from an empty list every time, so nothing carries over between builds. Tests about
    // buffer reuse keep a list of their own instead.
    eng::DrawList Build() {
        eng::DrawList list;
        eng::DrawListBuilder::Build(scene->GetWorld(), list);
        return list;
    }

    TestScene scene;
};

TEST_F(DrawListBuilderTest, DrawsWhatIsShownWithItsOwnMaterialAtItsPlaceInTheWorld) {
    AddMainCamera({0, 1, -10});
    const auto box = eng::ProceduralMesh::Box();
    const auto red = Coloured({1, 0, 0, 1});

    eng::SceneObject* parent = scene.Create("Parent");
    // Parent and child offsets lie on different axes, so the world position (5, 2, 0) comes out
    // only if both are applied.
    parent->GetTransform().SetLocalPosition({5, 0, 0});
    eng::SceneObject* shown = eng::SceneObject::Create("Shown", &parent->GetTransform());
    shown->GetTransform().SetLocalPosition({0, 2, 0});
    auto* renderer = shown->AddComponent<eng::MeshRenderer>();
    renderer->mesh = box;
    renderer->sharedMaterials = {red};
    renderer->GetMaterial().SetColor("_BaseColor", {0, 1, 0, 1});  // this renderer's instance only

    // Three renderers that must yield no item, each for one reason: inactive object, disabled
    // component, no mesh. The first two have a valid box, so a missing mesh cannot be what drops
    // them.
    eng::SceneObject* hidden = scene.Create("Inactive");
    hidden->AddComponent<eng::MeshRenderer>()->mesh = box;
    hidden->SetActive(false);
    auto* disabled = scene.Create("Disabled")->AddComponent<eng::MeshRenderer>();
    disabled->mesh = box;
    disabled->SetEnabled(false);
    scene.Create("NoMesh")->AddComponent<eng::MeshRenderer>();
    scene->RunFrames(1);

    eng::DrawList list = Build();
    ASSERT_TRUE(list.view.hasCamera);
    EXPECT_EQ(list.view.cameraPosition, glm::vec3(0, 1, -10));
    ASSERT_EQ(list.items.size(), 1u);
    const eng::DrawItem& item = list.items[0];
    EXPECT_EQ(item.mesh, box);
    // Null positions mean that the item draws the mesh's own vertices; only a deformed mesh brings
    // a buffer.
    EXPECT_EQ(item.positions, nullptr);
    EXPECT_EQ(item.material->GetColor("_BaseColor"), glm::vec4(0, 1, 0, 1));
    // glm matrices are stored by column, and column 3 holds the translation.
    EXPECT_EQ(glm::vec3(item.world[3]), glm::vec3(5, 2, 0));
    // The shared material must still be red. If GetMaterial had handed out the shared object, the
    // green would show up here too.
    EXPECT_EQ(red->GetColor("_BaseColor"), glm::vec4(1, 0, 0, 1));
}

TEST_F(DrawListBuilderTest, RenderersSharingAMeshEachDrawTheirOwnBlendShapeWeights) {
    const auto quad = LiftingQuad();
    auto* half = scene.Create("Half")->AddComponent<eng::SkinnedMeshRenderer>();
    auto* full = scene.Create("Full")->AddComponent<eng::SkinnedMeshRenderer>();
    auto* rest = scene.Create("Rest")->AddComponent<eng::SkinnedMeshRenderer>();
    for (eng::SkinnedMeshRenderer* r : {half, full, rest}) r->sharedMesh = quad;
    // Weights run from 0 to 100: with a delta of 2, a weight of 50 lifts by 1 and 100 lifts by 2.
    half->SetBlendShapeWeight(0, 50);
    full->SetBlendShapeWeight(0, 100);
    scene->RunFrames(1);

    // Built twice into the same list: buffers reused from the first build must not mix up.
    eng::DrawList list;
    eng::DrawListBuilder::Build(scene->GetWorld(), list);
    eng::DrawListBuilder::Build(scene->GetWorld(), list);
    // No camera was added, yet the renderers still produce their items.
    EXPECT_FALSE(list.view.hasCamera);
    ASSERT_EQ(list.items.size(), 3u);
    float expected[] = {1.0f, 2.0f};
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_NE(list.items[i].positions, nullptr) << i;
        ASSERT_EQ(list.items[i].positions->size(), 4u);
        for (const glm::vec3& p : *list.items[i].positions) EXPECT_FLOAT_EQ(p.y, expected[i]) << i;
    }
    EXPECT_EQ(list.items[2].positions, nullptr) << "with every shape at 0 the mesh draws as it is";
    // The lifted vertices go into buffers of the list; the mesh that all three share must stay as
    // it was.
    EXPECT_EQ(quad->positions[0], glm::vec3(0, 0, 0));
}

// A bone that starts to crack in the middle of a fall takes a pooled buffer that already has room
// for it: the frame reallocates nothing.
TEST_F(DrawListBuilderTest, AShapeOpeningOnALargerMeshReusesTheBufferItGetsWithoutGrowingIt) {
    const auto small = LiftingQuad();
    auto large = std::make_shared<eng::Mesh>(*small);
    // Adds three quads to the four vertices copied from the small mesh: 4 + 3 * 4 = 16. The deltas
    // copied along with it still number 4, so they are assigned anew below.
    for (int copy = 0; copy < 3; ++copy)
        for (int v = 0; v < 4; ++v)
            large->positions.push_back(small->positions[v] + glm::vec3(2.0f * copy, 0, 0));
    large->blendShapes[0].deltaPositions.assign(large->positions.size(), {0, 2, 0});
    auto* cracked = scene.Create("Cracked")->AddComponent<eng::SkinnedMeshRenderer>();
    auto* whole = scene.Create("Whole")->AddComponent<eng::SkinnedMeshRenderer>();
    cracked->sharedMesh = small;
    whole->sharedMesh = large;
    cracked->SetBlendShapeWeight(0, 100);
    scene->RunFrames(1);

    eng::DrawList list;
    eng::DrawListBuilder::Build(scene->GetWorld(), list);
    ASSERT_NE(list.items[0].positions, nullptr);
    // The vector's address shows later that the same buffer was handed out again, and the data
    // pointer that its storage was not reallocated. One check does not imply the other.
    const std::vector<glm::vec3>* buffer = list.items[0].positions;
    const glm::vec3* storage = buffer->data();

    // Closing the first shape frees the only buffer in use just as the larger mesh needs one, so
    // 16 vertices go where 4 were.
    cracked->SetBlendShapeWeight(0, 0);
    whole->SetBlendShapeWeight(0, 50);
    eng::DrawListBuilder::Build(scene->GetWorld(), list);
    ASSERT_EQ(list.items[1].positions, buffer);
    ASSERT_EQ(buffer->size(), large->positions.size());
    EXPECT_EQ(buffer->data(), storage) << "the buffer grew when the larger mesh opened";
    // Half of the delta 2 on a vertex that rests at y = 0. Reading the last one shows that the
    // deformation reached the end of the larger mesh.
    EXPECT_FLOAT_EQ(buffer->back().y, 1.0f);
}

TEST_F(DrawListBuilderTest, AMeshDrawsItsPlainCutUntilOneOfItsShapesOpens) {
    auto quad = std::make_shared<eng::Mesh>(*LiftingQuad());
    // Copied before quad->plain is set, so the plain mesh has no plain cut of its own.
    auto plain = std::make_shared<eng::Mesh>(*quad);
    plain->blendShapes.clear();
    quad->plain = plain;
    auto* closed = scene.Create("Closed")->AddComponent<eng::SkinnedMeshRenderer>();
    auto* open = scene.Create("Open")->AddComponent<eng::SkinnedMeshRenderer>();
    closed->sharedMesh = open->sharedMesh = quad;
    open->SetBlendShapeWeight(0, 25);
    scene->RunFrames(1);

    eng::DrawList list = Build();
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0].mesh, plain);
    EXPECT_EQ(list.items[0].positions, nullptr);
    EXPECT_EQ(list.items[0].fullMesh, quad) << "named, so a backend keeps it ready";
    EXPECT_EQ(list.items[1].mesh, quad);
    ASSERT_NE(list.items[1].positions, nullptr);
    // A quarter of the delta 2.
    EXPECT_FLOAT_EQ((*list.items[1].positions)[0].y, 0.5f);
    // This item already draws the full mesh, so there is no other one to name.
    EXPECT_EQ(list.items[1].fullMesh, nullptr);
}

TEST_F(DrawListBuilderTest, EachItemNamesTheViewsThatSeeItByFrustumAndLayer) {
    eng::Camera* main = AddMainCamera({0, 0, 0});
    // The two masks are complementary: the main camera sees every layer but 14, the texture camera
    // only 14. No object can be seen by both.
    main->cullingMask = ~(1u << 14);
    eng::SceneObject* lensObject = scene.Create("XRayCamera");
    // At z = 20 the box at z = 30 lies ahead of this camera, while the one at z = -10 lies behind
    // both cameras.
    lensObject->GetTransform().SetPosition({0, 0, 20});
    auto* lens = lensObject->AddComponent<eng::Camera>();
    lens->targetTexture = "xray";
    lens->targetSize = {256, 128};
    lens->cullingMask = 1u << 14;
    const auto box = eng::ProceduralMesh::Box();
    auto add = [&](const char* name, const glm::vec3& at, int layer, bool shadows) {
        eng::SceneObject* o = scene.Create(name);
        o->SetLayer(layer);
        o->GetTransform().SetPosition(at);
        auto* r = o->AddComponent<eng::MeshRenderer>();
        r->mesh = box;
        r->castShadows = shadows;
        return r;
    };
    eng::MeshRenderer* ahead = add("Ahead", {0, 0, 10}, 0, true);
    eng::MeshRenderer* behind = add("Behind", {0, 0, -10}, 0, true);
    eng::MeshRenderer* bone = add("Bone", {0, 0, 30}, 14, false);
    eng::MeshRenderer* unseen = add("Unseen", {0, 0, -10}, 14, false);
    scene->RunFrames(1);

    eng::DrawList list = Build();
    ASSERT_EQ(list.textures.size(), 1u);
    EXPECT_EQ(list.textures[0].target, "xray");
    EXPECT_EQ(list.textures[0].width, 256);
    EXPECT_FLOAT_EQ(lens->Aspect(), 2.0f) << "a texture camera has the texture's shape";
    ASSERT_EQ(list.items.size(), 3u) << "what no view sees and throws no shadow is left out";
    // Each view owns one bit: bit 0 is the main camera and bit 1 the first entry of list.textures,
    // hence 2u for the layer 14 box.
    EXPECT_EQ(list.items[0].views, 1u) << "ahead of the main camera";
    EXPECT_EQ(list.items[1].views, 0u) << "behind it, kept only for its shadow";
    EXPECT_EQ(list.items[2].views, 2u) << "only the texture camera draws its layer";
    EXPECT_TRUE(ahead->IsVisible());
    // Having an item is not the same as being visible: this box is in the list for its shadow, but
    // no view sees it.
    EXPECT_FALSE(behind->IsVisible());
    EXPECT_TRUE(bone->IsVisible());
    EXPECT_FALSE(unseen->IsVisible());
}

// Records where the camera was when the frame was drawn.
class RecordingRenderer : public eng::FrameRenderer {
public:
    void Render(const eng::World& world) override {
        eng::DrawListBuilder::Build(world, list);
        ++frames;
    }
    // Kept after Render returns, so the test can read what the latest frame drew.
    eng::DrawList list;
    int frames = 0;
};

class MoveInLateUpdate : public eng::Component {
public:
    void OnLateUpdate() override { GetTransform().SetLocalPosition({0, 0, 7}); }
};

TEST_F(DrawListBuilderTest, TheRendererDrawsEveryFrameAfterTheCamerasHaveMoved) {
    eng::Camera* camera = AddMainCamera({0, 0, 0});
    camera->Owner().AddComponent<MoveInLateUpdate>();
    auto renderer = std::make_unique<RecordingRenderer>();
    // Taken before the move: the scene owns the renderer from then on, and this pointer is good
    // only while the scene keeps it.
    RecordingRenderer* recording = renderer.get();
    scene->SetRenderer(std::move(renderer));
    scene->RunFrames(3);
    EXPECT_EQ(recording->frames, 3);
    EXPECT_EQ(recording->list.view.cameraPosition, glm::vec3(0, 0, 7));
    EXPECT_EQ(recording->list.view.view, camera->ViewMatrix());
}

}  // namespace
