/*
 * Checks that the component merges the still solids below its object into one static batch after a
 * delay, and that the batch keeps drawing correctly when pieces change. SetUp builds a camera and
 * an inactive level with five solids and a crate on a rigid body. Batching adds the component and
 * wakes the level, the scene runs, and Draw builds a draw list whose items the tests count.
 */
#include "fixtures/TestScene.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/StaticBatch.h"
#include "game/support/StaticBatchingInStart.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class StaticBatchingInStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::SceneObject* camera = scene.Create("MainCamera");
        camera->SetTag("MainCamera");
        camera->GetTransform().SetPosition({0, 5, -20});
        camera->AddComponent<eng::Camera>();
        level = scene.Create("Geometry");
        // Stays off until Batching, so the delay is set and the solids exist before the component
        // wakes.
        level->SetActive(false);
        // Five solids in three colours of one look, and a crate on a rigid body.
        for (int i = 0; i < 5; ++i) Solid(glm::vec4(0.2f * static_cast<float>(i % 3), 0.5f, 0.5f, 1.0f), i);
        eng::SceneObject* crate = Solid(glm::vec4(1.0f), 5);
        crate->AddComponent<eng::Rigidbody>();
    }
    // Each solid has a material object of its own, differing only in colour, so merging cannot
    // rely on shared materials. The renderer's index in renderers equals i, which the tests use to
    // pick a solid. Solids stand two units apart from x = -5, so number 2 is at -1.
    eng::SceneObject* Solid(const glm::vec4& colour, int i) {
        eng::SceneObject* solid = eng::SceneObject::Create("Solid", &level->GetTransform());
        solid->GetTransform().SetPosition({static_cast<float>(i) * 2.0f - 5.0f, 0, 0});
        auto* renderer = solid->AddComponent<eng::MeshRenderer>();
        renderer->mesh = box;
        auto material = std::make_shared<eng::Material>();
        material->SetColor("_BaseColor", colour);
        renderer->sharedMaterials = {material};
        renderers.push_back(renderer);
        return solid;
    }
    // Call it once per test, after the solids are in place, since it also wakes the level.
    StaticBatchingInStart* Batching(float delay) {
        auto* batching = level->AddComponent<StaticBatchingInStart>();
        batching->_delayStart = delay;
        level->SetActive(true);
        return batching;
    }
    eng::DrawList Draw() {
        eng::DrawList list;
        // Built straight from the world without running a frame, so it shows changes made since
        // the last one.
        eng::DrawListBuilder::Build(scene->GetWorld(), list);
        return list;
    }

    TestScene scene;
    eng::SceneObject* level = nullptr;
    // Shared by the solids and the crate, so an item with another mesh must come from the batch.
    std::shared_ptr<const eng::Mesh> box = eng::ProceduralMesh::Box();
    std::vector<eng::MeshRenderer*> renderers;
};

TEST_F(StaticBatchingInStartTest, AfterItsDelayTheStillSolidsDrawAsOneMergedItem) {
    Batching(0.5f);
    scene->RunFor(0.4);
    EXPECT_EQ(level->GetComponent<eng::StaticBatch>(), nullptr);
    EXPECT_EQ(Draw().items.size(), 6u) << "one item per solid while waiting";

    // Brings the total to 0.6 seconds, past the delay of 0.5.
    scene->RunFor(0.2);
    eng::StaticBatch* batch = level->GetComponent<eng::StaticBatch>();
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->SourceCount(), 5u) << "the crate on its rigid body may move, so it stays apart";
    eng::DrawList list = Draw();
    ASSERT_EQ(list.items.size(), 2u) << "the merged five and the crate";
    // Picked by position: the test relies on the crate coming first in the list.
    const eng::DrawItem& merged = list.items[1];
    EXPECT_EQ(merged.IndexCount(), 5u * static_cast<uint32_t>(box->indices.size()));
    EXPECT_EQ(merged.mesh->colors.size(), 5u * box->positions.size())
        << "each keeps its colour in the vertices";
    // Merged solids must still report themselves visible although they no longer have items of
    // their own.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(renderers[static_cast<size_t>(i)]->IsVisible()) << i;
}

TEST_F(StaticBatchingInStartTest, WithNoDelayTheFirstDrawnFrameIsAlreadyMerged) {
    Batching(0.0f);
    scene->RunFrames(1);
    EXPECT_EQ(Draw().items.size(), 2u);
}

TEST_F(StaticBatchingInStartTest, APieceThatChangesDrawsOnItsOwnAndTheBatchDrawsAroundIt) {
    Batching(0.0f);
    // The batch has to exist first, because the test is about pieces that change after merging.
    scene->RunFrames(1);
    // The middle solid gets its own material instance (a wall given a cut-out), another is hidden.
    renderers[2]->GetMaterial().SetFloat("_CutoutSize", 0.1f);
    renderers[4]->Owner().SetActive(false);
    eng::DrawList list = Draw();
    uint32_t perBox = static_cast<uint32_t>(box->indices.size());
    uint32_t merged = 0;
    int mergedRuns = 0;
    bool middleAlone = false;
    // The crate also draws the box mesh, so the cut-out value is what marks the middle solid.
    for (const eng::DrawItem& item : list.items) {
        if (item.mesh != box) {
            merged += item.IndexCount();
            ++mergedRuns;
        } else if (item.material->GetFloat("_CutoutSize") > 0.0f) {
            middleAlone = true;
        }
    }
    EXPECT_TRUE(middleAlone);
    // Number 2 draws alone and number 4 is hidden, which leaves three boxes of indices.
    EXPECT_EQ(merged, 3u * perBox) << "solids 0, 1 and 3 from the batch";
    // Solids 0 and 1 are neighbours in the batch and share a run, while 3 is cut off from them by
    // the gap at 2.
    EXPECT_EQ(mergedRuns, 2) << "in two runs either side of the middle one";
    EXPECT_FALSE(renderers[4]->IsVisible());
}

}  // namespace
