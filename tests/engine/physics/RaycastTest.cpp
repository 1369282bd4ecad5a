/*
 * Lines up three solid boxes and a trigger on the +X axis, then casts rays along that axis from
 * the origin and checks what comes back. Most tests share this layout unchanged, so the expected
 * distances and name lists all follow from the box positions in SetUp. The single cast and the
 * collect-all cast run on the same inputs, so that they have to agree on the nearest box.
 */
#include "fixtures/TestScene.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class RaycastTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Unit boxes along +X: near faces at 1.5, 3.5 and 5.5; a trigger in front of them all.
        Box("Near", 2.0f, 0, false);
        // Layer 3 sets this box apart, so the mask 1u << 3 picks it alone and the inverted mask
        // leaves it out.
        Box("Middle", 4.0f, 3, false);
        Box("Far", 6.0f, 0, false);
        // Centre 0.8 less half a box puts the near face at 0.3, so the ray origin stays outside
        // the trigger.
        Box("Zone", 0.8f, 0, true);
        scene->RunFrames(1);
    }
    void Box(const std::string& name, float x, int layer, bool trigger) {
        eng::SceneObject* box = scene.Create(name);
        box->SetLayer(layer);
        box->GetTransform().SetPosition({x, 0.0f, 0.0f});
        auto* collider = box->AddComponent<eng::BoxCollider>();
        collider->size = {1.0f, 1.0f, 1.0f};
        collider->isTrigger = trigger;
    }
    static std::vector<std::string> Names(const std::vector<eng::RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const eng::RaycastHit& hit : hits) names.push_back(hit.collider->Owner().Name());
        return names;
    }

    TestScene scene;
};

TEST_F(RaycastTest, NearestHitHasPointNormalAndDistance) {
    eng::RaycastHit hit;
    // The direction has length 2, yet the distance must still be 1.5: it is measured in world
    // units, not in multiples of the direction.
    ASSERT_TRUE(eng::Physics::Raycast({0, 0, 0}, {2, 0, 0}, 100.0f, eng::Physics::AllLayers, hit));
    EXPECT_EQ(hit.collider->Owner().Name(), "Near");
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
}

TEST_F(RaycastTest, MaskAndLengthSelectTheHits) {
    struct Case {
        float maxDistance;
        uint32_t mask;
        std::vector<std::string> all;
    };
    // A reach of 3 stops short of Middle's face at 3.5. A reach of 1 does pass the trigger at 0.3,
    // but triggers are skipped by default, so the list is empty.
    const Case cases[] = {
        {100.0f, eng::Physics::AllLayers, {"Near", "Middle", "Far"}},
        {100.0f, 1u << 3, {"Middle"}},
        {100.0f, ~(1u << 3), {"Near", "Far"}},
        {3.0f, eng::Physics::AllLayers, {"Near"}},
        {1.0f, eng::Physics::AllLayers, {}},
    };
    for (const Case& c : cases) {
        std::vector<eng::RaycastHit> hits =
            eng::Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, c.maxDistance, c.mask);
        // The vectors are compared in order, so the hits must come sorted from near to far.
        EXPECT_EQ(Names(hits), c.all) << c.maxDistance << " " << c.mask;
        eng::RaycastHit hit;
        bool found = eng::Physics::Raycast({0, 0, 0}, {1, 0, 0}, c.maxDistance, c.mask, hit);
        EXPECT_EQ(found, !c.all.empty());
        if (found) {
            EXPECT_EQ(hit.collider->Owner().Name(), c.all.front());
        }
    }
}

TEST_F(RaycastTest, TriggersAreHitOnlyWhenAskedFor) {
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, eng::Physics::AllLayers, hit, true));
    EXPECT_EQ(hit.collider->Owner().Name(), "Zone");
    EXPECT_NEAR(hit.distance, 0.3f, 1e-3f);
}

TEST_F(RaycastTest, MissesWhenNothingIsOnTheRay) {
    eng::RaycastHit hit;
    EXPECT_FALSE(eng::Physics::Raycast({0, 5, 0}, {1, 0, 0}, 100.0f, eng::Physics::AllLayers, hit));
    // A zero direction points nowhere, so it has to count as a miss even though boxes lie nearby.
    EXPECT_FALSE(eng::Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100.0f, eng::Physics::AllLayers, hit));
}

}  // namespace
