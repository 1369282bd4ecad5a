/*
 * Collects vertices and triangles, flat or smooth, and hands them over as a finished mesh. Flat
 * vertices carry their normal from the start; smooth ones hold a zero normal until Finish works it
 * out from the triangles around them. A flag per vertex, kept in step with the positions, tells
 * the two apart. Any fitting has to come before Finish, which takes the geometry away and leaves
 * the builder empty.
 */
#include "engine/render/MeshBuilder.h"

#include <array>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <map>

namespace eng {

// The corners must form a convex, flat outline, since they are cut as a fan from the first: four
// give (0, 1, 2) and (0, 2, 3). The first three set the normal and must not lie on one line, and
// uvs needs an entry for each corner.
void MeshBuilder::AddFlatFace(const std::vector<glm::vec3>& corners, const std::vector<glm::vec2>& uvs) {
    glm::vec3 n = glm::normalize(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
    uint32_t first = static_cast<uint32_t>(_mesh.positions.size());
    for (size_t i = 0; i < corners.size(); ++i) AddVertex(corners[i], n, uvs[i]);
    for (uint32_t i = 1; i + 1 < corners.size(); ++i) AddTriangle(first, first + i, first + i + 1);
}

// Each row gets columns + 1 vertices, the last repeating the first point with u = 1 so that a
// texture does not run backwards across the seam; wrapRows repeats the first row likewise. An open
// grid of 4 rows and 8 columns has 36 vertices and 48 triangles, or 32 with poles. It needs at
// least one column and two vertex rows, or the uv division is by zero.
void MeshBuilder::AddGrid(int rows, int columns, const GridPoint& point, bool wrapRows, bool poles) {
    int vertexRows = wrapRows ? rows + 1 : rows;
    uint32_t first = static_cast<uint32_t>(_mesh.positions.size());
    auto at = [&](int i, int j) { return first + static_cast<uint32_t>(i * (columns + 1) + j); };
    for (int i = 0; i < vertexRows; ++i) {
        for (int j = 0; j <= columns; ++j) {
            glm::vec2 uv(static_cast<float>(j) / static_cast<float>(columns),
                         static_cast<float>(i) / static_cast<float>(vertexRows - 1));
            AddSmoothVertex(point(i % rows, j % columns), uv);
        }
    }
    for (int i = 0; i + 1 < vertexRows; ++i) {
        bool bottomPole = poles && !wrapRows && i == 0;
        bool topPole = poles && !wrapRows && i + 1 == vertexRows - 1;
        for (int j = 0; j < columns; ++j) {
            // Next to a pole one triangle of the quad has two corners at the same point.
            if (!topPole) AddTriangle(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            if (!bottomPole) AddTriangle(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    }
}

uint32_t MeshBuilder::AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
    _mesh.positions.push_back(position);
    _mesh.normals.push_back(normal);
    _mesh.uvs.push_back(uv);
    _smooth.push_back(false);
    return static_cast<uint32_t>(_mesh.positions.size() - 1);
}

uint32_t MeshBuilder::AddSmoothVertex(const glm::vec3& position, const glm::vec2& uv) {
    uint32_t index = AddVertex(position, glm::vec3(0.0f), uv);
    _smooth[index] = true;
    return index;
}

void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    _mesh.indices.insert(_mesh.indices.end(), {a, b, c});
}

// A flat axis has no size to divide by, so it keeps the default scale of AxisFit.
AxisFit MeshBuilder::FitTo(const glm::vec3& lo, const glm::vec3& hi) {
    glm::vec3 min = _mesh.BoundsMin();
    glm::vec3 size = _mesh.BoundsMax() - min;
    AxisFit fit;
    for (int axis = 0; axis < 3; ++axis)
        if (size[axis] > 0.0f) fit.scale[axis] = (hi[axis] - lo[axis]) / size[axis];
    fit.offset = lo - min * fit.scale;
    // Clamped to land exactly on the bounds despite rounding.
    for (glm::vec3& p : _mesh.positions) p = glm::clamp(fit.Point(p), lo, hi);
    return fit;
}

std::shared_ptr<Mesh> MeshBuilder::Finish(std::string name) {
    // Vertices at one position (seams, poles) share one normal; + 0.0f folds -0 into 0.
    auto key = [](const glm::vec3& p) { return std::array<float, 3>{p.x + 0.0f, p.y + 0.0f, p.z + 0.0f}; };
    std::map<std::array<float, 3>, glm::vec3> sums;
    const std::vector<glm::vec3>& pos = _mesh.positions;
    // Runs over triangles whose three corners are all smooth, so flat faces neither bend the
    // shared normals nor lose their own.
    for (size_t t = 0; t + 2 < _mesh.indices.size(); t += 3) {
        uint32_t a = _mesh.indices[t], b = _mesh.indices[t + 1], c = _mesh.indices[t + 2];
        if (!_smooth[a] || !_smooth[b] || !_smooth[c]) continue;
        // Unnormalised, so larger faces weigh more.
        glm::vec3 n = glm::cross(pos[b] - pos[a], pos[c] - pos[a]);
        for (uint32_t v : {a, b, c}) sums[key(pos[v])] += n;
    }
    for (size_t v = 0; v < pos.size(); ++v) {
        if (!_smooth[v]) continue;
        glm::vec3 n = sums[key(pos[v])];
        float length = glm::length(n);
        // A smooth vertex that no such triangle uses, or whose normals cancel out, gets straight
        // up instead of a division by zero.
        _mesh.normals[v] = length > 1e-12f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    auto mesh = std::make_shared<Mesh>(std::move(_mesh));
    mesh->name = std::move(name);
    // A moved-from mesh has no promised contents, so both members are reset and the next vertex
    // starts at index 0 again.
    _mesh = Mesh();
    _smooth.clear();
    return mesh;
}

}  // namespace eng
