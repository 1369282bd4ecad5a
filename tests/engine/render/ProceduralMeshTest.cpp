/*
 * Holds the generated meshes to geometric rules: closed, wound outward, filling their bounds,
 * enclosing the expected volume, and with crack shapes that stay local. Shapes() is the table the
 * closed-surface test runs through, and it lists the plain cuts of the bone meshes beside the full
 * ones so that both obey the same rules. For the crack tests, FootprintOf reduces a blend shape to
 * the vertices it moves, their centre and their span, and shapes are then compared by where they
 * act.
 */
#include "engine/render/ProceduralMesh.h"

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

namespace {

using MeshFactory = std::function<std::shared_ptr<eng::Mesh>()>;

// One row of the table. It holds a factory instead of a mesh, so the mesh is built inside the
// test, under the trace that carries its name.
struct Shape {
    std::string name;
    MeshFactory make;
    glm::vec3 boundsMax;      // bounds are symmetric about the origin
    float volume;             // expected enclosed volume, or 0 when only its sign is known
    float tolerance = 0.01f;  // relative; facets cut into curved surfaces
};

// Copies the lighter mesh that stands in for a full one. If there is none, the empty mesh returned
// here makes the vertex count assertion fail under the shape's name, where following the null
// pointer would crash the run.
std::shared_ptr<eng::Mesh> PlainCut(const std::shared_ptr<eng::Mesh>& mesh) {
    return std::make_shared<eng::Mesh>(mesh->plain ? *mesh->plain : eng::Mesh{});
}

// Sums the signed volumes of the tetrahedra that join the origin to each triangle. For a closed
// surface the parts outside it cancel, and the result is positive when the triangles wind outward.
float Volume(const eng::Mesh& mesh) {
    float volume = 0.0f;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
        volume += glm::dot(mesh.positions[mesh.indices[t]], glm::cross(mesh.positions[mesh.indices[t + 1]],
                                                                       mesh.positions[mesh.indices[t + 2]])) /
                  6.0f;
    return volume;
}

const std::vector<Shape>& Shapes() {
    // A 16-gon of radius 0.5 has area 8 sin(22.5 deg) / 4.
    static const float disc16 = 2.0f * std::sin(3.14159265f / 8.0f);
    // At height 1 the cylinder encloses the disc area, about 0.765, and the cone a third of that.
    // The sphere of radius 0.5 has pi / 6 = 0.5236, and the capsule adds a cylinder of height 1 to
    // it: 0.5236 + 0.7854 = 1.309. Flat facets stay inside the curve, so these two are allowed 8
    // percent.
    static const std::vector<Shape> shapes = {
        {"Box", [] { return eng::ProceduralMesh::Box(); }, {0.5f, 0.5f, 0.5f}, 1.0f},
        {"Ramp", [] { return eng::ProceduralMesh::Ramp(); }, {0.5f, 0.5f, 0.5f}, 0.5f},
        {"Cylinder", [] { return eng::ProceduralMesh::Cylinder(); }, {0.5f, 0.5f, 0.5f}, disc16},
        {"Cone", [] { return eng::ProceduralMesh::Cone(); }, {0.5f, 0.5f, 0.5f}, disc16 / 3.0f},
        {"Sphere", [] { return eng::ProceduralMesh::Sphere(); }, {0.5f, 0.5f, 0.5f}, 0.5236f, 0.08f},
        {"Capsule", [] { return eng::ProceduralMesh::Capsule(); }, {0.5f, 1.0f, 0.5f}, 1.309f, 0.08f},
        {"Bone", [] { return eng::ProceduralMesh::Bone(); }, {0.5f, 0.5f, 0.5f}, 0.0f},
        {"Skull", [] { return eng::ProceduralMesh::Skull(); }, {0.5f, 0.5f, 0.5f}, 0.0f},
        {"Ribcage", [] { return eng::ProceduralMesh::Ribcage(); }, {0.5f, 0.5f, 0.5f}, 0.0f},
        {"Bone plain", [] { return PlainCut(eng::ProceduralMesh::Bone()); }, {0.5f, 0.5f, 0.5f}, 0.0f},
        {"Skull plain", [] { return PlainCut(eng::ProceduralMesh::Skull()); }, {0.5f, 0.5f, 0.5f}, 0.0f},
        {"Ribcage plain", [] { return PlainCut(eng::ProceduralMesh::Ribcage()); }, {0.5f, 0.5f, 0.5f}, 0.0f},
    };
    return shapes;
}

// Vertex ids by position, so seams and split normals count as one point of the surface.
std::vector<int> WeldedIds(const eng::Mesh& mesh) {
    std::map<std::tuple<long, long, long>, int> ids;
    std::vector<int> out;
    for (const glm::vec3& p : mesh.positions) {
        // Coordinates are rounded to steps of 0.0001 so that float noise cannot split a point:
        // 0.50001 and 0.50002 both become 5000.
        auto key = std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
        // For a known position emplace inserts nothing and yields the earlier id; a new one gets
        // the current map size, so ids run 0, 1, 2 without gaps.
        out.push_back(ids.emplace(key, static_cast<int>(ids.size())).first->second);
    }
    return out;
}

TEST(ProceduralMeshTest, EveryShapeIsAClosedOutwardFacingSurfaceInItsUnitBounds) {
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        auto mesh = shape.make();
        const size_t n = mesh->positions.size();
        ASSERT_GT(n, 0u);
        ASSERT_EQ(mesh->normals.size(), n);
        ASSERT_EQ(mesh->uvs.size(), n);
        ASSERT_EQ(mesh->indices.size() % 3, 0u);
        // These are assertions because the code below uses the indices to read the vertex arrays.
        for (uint32_t i : mesh->indices) ASSERT_LT(i, n);

        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(mesh->BoundsMax()[axis], shape.boundsMax[axis], 1e-5f) << "axis " << axis;
            EXPECT_NEAR(mesh->BoundsMin()[axis], -shape.boundsMax[axis], 1e-5f) << "axis " << axis;
        }

        // Closed and consistently wound: every edge is crossed once in each direction.
        std::vector<int> id = WeldedIds(*mesh);
        // Counts directed edges between welded points. A triangle 0, 1, 2 adds 0-1, 1-2 and 2-0,
        // and the neighbour across the first edge has to add 1-0.
        std::map<std::pair<int, int>, int> edges;
        for (size_t t = 0; t < mesh->indices.size(); t += 3)
            for (int e = 0; e < 3; ++e)
                ++edges[{id[mesh->indices[t + e]], id[mesh->indices[t + (e + 1) % 3]]}];
        // An edge is bad if both ends weld to one point, if two triangles run along it in the same
        // direction, or if no triangle runs back along it, which means a hole. Counting first
        // gives one message for a shape instead of one for each edge.
        int bad = 0;
        for (const auto& [edge, count] : edges)
            if (edge.first == edge.second || count != 1 || edges.count({edge.second, edge.first}) == 0) ++bad;
        EXPECT_EQ(bad, 0) << "open, doubled or flipped edges";

        float volume = 0.0f;
        int inward = 0;
        for (size_t t = 0; t < mesh->indices.size(); t += 3) {
            uint32_t a = mesh->indices[t], b = mesh->indices[t + 1], c = mesh->indices[t + 2];
            const glm::vec3 &pa = mesh->positions[a], &pb = mesh->positions[b], &pc = mesh->positions[c];
            volume += glm::dot(pa, glm::cross(pb, pc)) / 6.0f;
            // Left unnormalised since the sign of the dot product is what counts. A triangle
            // without area gives zero here and is counted as inward by the comparison below.
            glm::vec3 face = glm::cross(pb - pa, pc - pa);
            for (uint32_t v : {a, b, c})
                if (glm::dot(face, mesh->normals[v]) <= 0.0f) ++inward;
        }
        // A volume of 0 in the table means that no figure is known, so the sign alone is checked.
        if (shape.volume > 0.0f)
            EXPECT_NEAR(volume, shape.volume, shape.volume * shape.tolerance);
        else
            EXPECT_GT(volume, 0.0f) << "wound inside out";
        EXPECT_EQ(inward, 0) << "vertex normals against their faces";

        int notUnit = 0;
        for (const glm::vec3& normal : mesh->normals)
            if (std::fabs(glm::length(normal) - 1.0f) > 1e-4f) ++notUnit;
        EXPECT_EQ(notUnit, 0);
    }
}

// The vertices a blend shape moves, with the centre of the region they cover.
struct Footprint {
    std::vector<size_t> moved;
    glm::vec3 centre{0.0f};
    float span = 0.0f;  // largest distance between two moved vertices
};

// Weights each moved vertex by how far it moves, so the centre leans to where the crack opens
// widest: of two vertices moved by 1 and 3, it lies three quarters of the way to the second.
Footprint FootprintOf(const eng::Mesh& mesh, const eng::BlendShape& shape) {
    Footprint f;
    float total = 0.0f;
    for (size_t i = 0; i < shape.deltaPositions.size(); ++i) {
        float amount = glm::length(shape.deltaPositions[i]);
        // An exact comparison: a vertex outside the crack must have an offset of precisely zero,
        // or it would widen the span.
        if (amount == 0.0f) continue;
        f.moved.push_back(i);
        f.centre += amount * mesh.positions[i];
        total += amount;
    }
    // A shape that moves nothing keeps its centre at the origin instead of dividing by zero.
    if (total > 0.0f) f.centre /= total;
    for (size_t a : f.moved)
        for (size_t b : f.moved)
            f.span = std::max(f.span, glm::distance(mesh.positions[a], mesh.positions[b]));
    return f;
}

TEST(ProceduralMeshTest, CrackShapesEachOpenTheSurfaceAroundTheirOwnSpot) {
    struct Case {
        std::string name;
        std::shared_ptr<eng::Mesh> mesh;
        int shapes;
    };
    // The argument sets how many crack shapes are made; the row with 5 shows that the count is
    // followed for a smaller number too.
    const Case cases[] = {
        {"Bone", eng::ProceduralMesh::Bone(24), 24},
        {"Skull", eng::ProceduralMesh::Skull(12), 12},
        {"Ribcage", eng::ProceduralMesh::Ribcage(24), 24},
        {"Bone(5)", eng::ProceduralMesh::Bone(5), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.mesh->BlendShapeCount(), c.shapes);
        std::vector<glm::vec3> centres;
        for (const eng::BlendShape& shape : c.mesh->blendShapes) {
            SCOPED_TRACE(shape.name);
            ASSERT_EQ(shape.deltaPositions.size(), c.mesh->positions.size());
            Footprint f = FootprintOf(*c.mesh, shape);
            // Checked before the centre is used, since an empty footprint would report the origin
            // as its spot.
            ASSERT_FALSE(f.moved.empty());
            EXPECT_LT(f.span, 0.25f) << "a crack shape moves only the vertices near its spot";
            for (size_t i : f.moved)
                EXPECT_GT(glm::dot(shape.deltaPositions[i], c.mesh->normals[i]), 0.0f) << "pushed outward";
            // Compares with the centres of the earlier shapes and then adds its own, so each pair
            // is measured once.
            for (const glm::vec3& other : centres)
                EXPECT_GT(glm::distance(f.centre, other), 0.01f) << "every shape cracks a spot of its own";
            centres.push_back(f.centre);
        }
    }
}

TEST(ProceduralMeshTest, EachBoneShapeCarriesAPlainCutOfTheSameShapeWithoutCracks) {
    const std::pair<std::string, std::shared_ptr<eng::Mesh>> shapes[] = {
        {"Bone", eng::ProceduralMesh::Bone()},
        {"Skull", eng::ProceduralMesh::Skull()},
        {"Ribcage", eng::ProceduralMesh::Ribcage()},
    };
    for (const auto& [name, mesh] : shapes) {
        SCOPED_TRACE(name);
        // Must hold before the lines below follow the pointer.
        ASSERT_NE(mesh->plain, nullptr);
        EXPECT_EQ(mesh->plain->BlendShapeCount(), 0);
        // Doubling the smaller count tests for less than half the triangles without an integer
        // division that would round.
        EXPECT_LT(mesh->plain->TriangleCount() * 2, mesh->TriangleCount()) << "far lighter to draw";
        // Fewer facets cut a little more off the curves.
        EXPECT_NEAR(Volume(*mesh->plain), Volume(*mesh), 0.05f * Volume(*mesh)) << "the same shape";
    }
    EXPECT_EQ(eng::ProceduralMesh::Bone(0)->plain, nullptr)
        << "with no crack there is nothing to stand in for";
}

TEST(ProceduralMeshTest, BoneCrackSpreadsFromTheMiddleTowardBothEnds) {
    auto bone = eng::ProceduralMesh::Bone(24);
    // Kept in shape order, because the checks below read the index as the order in which the
    // cracks open.
    std::vector<glm::vec3> centres;
    for (const eng::BlendShape& shape : bone->blendShapes)
        centres.push_back(FootprintOf(*bone, shape).centre);
    EXPECT_LT(std::fabs(centres[0].y), 0.05f);
    EXPECT_LT(std::fabs(centres[1].y), 0.05f);
    // Neighbouring shapes lie on opposite sides of the middle, so growth is measured against the
    // shape two places back, on the same side. Heights such as 0.01, -0.01, 0.03, -0.03 would
    // pass: at k = 2, 0.03 exceeds 0.01 and 0.03 * -0.01 is negative.
    for (size_t k = 2; k < centres.size(); ++k) {
        EXPECT_GT(std::fabs(centres[k].y), std::fabs(centres[k - 2].y)) << "shape " << k;
        EXPECT_LT(centres[k].y * centres[k - 1].y, 0.0f)
            << "shapes " << k - 1 << " and " << k << " go opposite ways";
    }
    EXPECT_GT(std::fabs(centres.back().y), 0.15f) << "the last shapes reach out along the shaft";
}

}  // namespace
