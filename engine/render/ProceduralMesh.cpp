#include "engine/render/ProceduralMesh.h"

#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace eng {

namespace {

// A flat disc at height y facing up or down.
void AddDisc(MeshBuilder& builder, int segments, float y, bool up) {
    glm::vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
    uint32_t centre = builder.AddVertex({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
    uint32_t first = centre + 1;
    for (int j = 0; j < segments; ++j) {
        float a = Angle(j, segments);
        glm::vec3 p(0.5f * std::cos(a), y, 0.5f * std::sin(a));
        builder.AddVertex(p, n, {0.5f + p.x, 0.5f + p.z});
    }
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
        uint32_t a = first + j, b = first + (j + 1) % static_cast<uint32_t>(segments);
        // Angles run from +x toward +z, clockwise seen from above.
        if (up)
            builder.AddTriangle(centre, b, a);
        else
            builder.AddTriangle(centre, a, b);
    }
}

}  // namespace

std::shared_ptr<Mesh> ProceduralMesh::Box() {
    MeshBuilder b;
    const std::vector<glm::vec2> uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const float h = 0.5f;
    b.AddFlatFace({{h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}}, uv);      // +x
    b.AddFlatFace({{-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}}, uv);  // -x
    b.AddFlatFace({{-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}}, uv);      // +y
    b.AddFlatFace({{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}, uv);  // -y
    b.AddFlatFace({{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}, uv);      // +z
    b.AddFlatFace({{h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}}, uv);  // -z
    return b.Finish("Box");
}

std::shared_ptr<Mesh> ProceduralMesh::Sphere(int segments) {
    segments = std::max(segments, 4);
    // Rows from the bottom pole to the top one; with segments a multiple of 4 the equator and the
    // columns on the axes reach the unit bounds exactly.
    int rows = segments / 2 + 1;
    MeshBuilder b;
    b.AddGrid(
        rows, segments,
        [&](int i, int j) {
            float lat = -kQuarter + kQuarter * 2.0f * static_cast<float>(i) / static_cast<float>(rows - 1);
            if (i == 0 || i == rows - 1) return glm::vec3(0.0f, i == 0 ? -0.5f : 0.5f, 0.0f);
            float a = Angle(j, segments);
            float r = 0.5f * std::cos(lat);
            return glm::vec3(r * std::cos(a), 0.5f * std::sin(lat), r * std::sin(a));
        },
        false, true);
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> ProceduralMesh::Cylinder(int segments) {
    segments = std::max(segments, 3);
    MeshBuilder b;
    b.AddGrid(
        2, segments,
        [&](int i, int j) {
            float a = Angle(j, segments);
            return glm::vec3(0.5f * std::cos(a), i == 0 ? -0.5f : 0.5f, 0.5f * std::sin(a));
        },
        false, false);
    AddDisc(b, segments, 0.5f, true);
    AddDisc(b, segments, -0.5f, false);
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> ProceduralMesh::Capsule(int segments) {
    segments = std::max(segments, 4);
    int quarter = std::max(segments / 4, 1);
    // Rows: the bottom cap from its pole to its equator at y -0.5, then the top cap from its equator
    // at y 0.5 to its pole; the band between the two equators is the straight part.
    int rows = 2 * (quarter + 1);
    MeshBuilder b;
    b.AddGrid(
        rows, segments,
        [&](int i, int j) {
            bool top = i > quarter;
            float step =
                static_cast<float>(top ? i - quarter - 1 : i - quarter) / static_cast<float>(quarter);
            float lat = kQuarter * step;
            float y = (top ? 0.5f : -0.5f) + 0.5f * std::sin(lat);
            if (i == 0 || i == rows - 1) return glm::vec3(0.0f, i == 0 ? -1.0f : 1.0f, 0.0f);
            float a = Angle(j, segments);
            float r = 0.5f * std::cos(lat);
            return glm::vec3(r * std::cos(a), y, r * std::sin(a));
        },
        false, true);
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> ProceduralMesh::Cone(int segments) {
    segments = std::max(segments, 3);
    MeshBuilder b;
    // Radius 0.5 over height 1: the side's normal leans up by atan(0.5).
    auto normal = [](float a) { return glm::normalize(glm::vec3(std::cos(a), 0.5f, std::sin(a))); };
    for (int j = 0; j < segments; ++j) {
        float a0 = Angle(j, segments), a1 = Angle(j + 1, segments);
        float u0 = static_cast<float>(j) / static_cast<float>(segments);
        float u1 = static_cast<float>(j + 1) / static_cast<float>(segments);
        // The tip gets one vertex per side face, facing the middle of that face.
        uint32_t tip = b.AddVertex({0.0f, 0.5f, 0.0f}, normal(0.5f * (a0 + a1)), {0.5f * (u0 + u1), 1.0f});
        uint32_t p0 = b.AddVertex({0.5f * std::cos(a0), -0.5f, 0.5f * std::sin(a0)}, normal(a0), {u0, 0.0f});
        uint32_t p1 = b.AddVertex({0.5f * std::cos(a1), -0.5f, 0.5f * std::sin(a1)}, normal(a1), {u1, 0.0f});
        b.AddTriangle(p0, tip, p1);
    }
    AddDisc(b, segments, -0.5f, false);
    return b.Finish("Cone");
}

std::shared_ptr<Mesh> ProceduralMesh::Ramp() {
    MeshBuilder b;
    const float h = 0.5f;
    const std::vector<glm::vec2> quad = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    b.AddFlatFace({{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}, quad);         // bottom
    b.AddFlatFace({{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}, quad);             // +z
    b.AddFlatFace({{h, -h, -h}, {-h, -h, -h}, {-h, h, h}, {h, h, h}}, quad);           // slope
    b.AddFlatFace({{h, -h, -h}, {h, h, h}, {h, -h, h}}, {{0, 0}, {1, 1}, {1, 0}});     // +x
    b.AddFlatFace({{-h, -h, -h}, {-h, -h, h}, {-h, h, h}}, {{0, 0}, {1, 0}, {1, 1}});  // -x
    return b.Finish("Ramp");
}

}  // namespace eng
