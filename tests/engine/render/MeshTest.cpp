/*
 * Checks the blend shape arithmetic and the bounds of a mesh on one triangle, with no scene or
 * renderer involved. Weights are percentages, and an output vertex is its rest position plus the
 * weighted sum of the shapes' offsets.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

namespace {

// One triangle with two shapes: the first lifts every vertex by 1, the second moves only vertex 2.
eng::Mesh TwoShapeTriangle() {
    eng::Mesh mesh;
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    mesh.indices = {0, 2, 1};
    mesh.blendShapes.push_back({"Lift", {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}}});
    mesh.blendShapes.push_back({"Pull", {{0, 0, 0}, {0, 0, 0}, {2, 0, 0}}});
    return mesh;
}

TEST(MeshTest, ApplyBlendShapesScalesEachShapeByItsWeight) {
    struct Case {
        std::vector<float> weights;
        float lift, pull;  // expected share of each shape
    };
    // With weights {50, 50}, vertex 2 goes from (0,0,1) to (0,0,1) + 0.5 * (0,1,0) + 0.5 * (2,0,0)
    // = (1, 0.5, 1).
    const Case cases[] = {
        {{100, 0}, 1.0f, 0.0f},   {{50, 50}, 0.5f, 0.5f}, {{0, 0}, 0.0f, 0.0f},
        {{0, 100}, 0.0f, 1.0f},   {{}, 0.0f, 0.0f},  // missing weights count as 0
        {{150, -20}, 1.0f, 0.0f},                    // out of 0..100 is clamped
    };
    const eng::Mesh mesh = TwoShapeTriangle();
    for (const Case& c : cases) {
        std::vector<glm::vec3> out = {{9, 9, 9}};  // stale contents are replaced
        mesh.ApplyBlendShapes(c.weights, out);
        ASSERT_EQ(out.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            glm::vec3 expected = mesh.positions[i] + c.lift * mesh.blendShapes[0].deltaPositions[i] +
                                 c.pull * mesh.blendShapes[1].deltaPositions[i];
            EXPECT_NEAR(out[i].x, expected.x, 1e-6f) << "weights case lift " << c.lift << " pull " << c.pull;
            EXPECT_NEAR(out[i].y, expected.y, 1e-6f) << "weights case lift " << c.lift << " pull " << c.pull;
            EXPECT_NEAR(out[i].z, expected.z, 1e-6f) << "weights case lift " << c.lift << " pull " << c.pull;
        }
    }
    EXPECT_EQ(mesh.positions[0], glm::vec3(0, 0, 0)) << "the rest pose is never changed";
}

TEST(MeshTest, BoundsSpanThePositions) {
    eng::Mesh mesh = TwoShapeTriangle();
    EXPECT_EQ(mesh.BoundsMin(), glm::vec3(0, 0, 0));
    // The corner combines x from vertex 1 with z from vertex 2 and is no vertex itself. Offsets of
    // the blend shapes do not count, or y would reach 1.
    EXPECT_EQ(mesh.BoundsMax(), glm::vec3(1, 0, 1));
    EXPECT_EQ(eng::Mesh().BoundsMax(), glm::vec3(0)) << "an empty mesh has empty bounds";
}

}  // namespace
