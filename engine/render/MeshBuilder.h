#pragma once
// Assembles the procedural meshes: flat faces with one normal each, and smooth grids (surfaces of
// revolution, tubes) whose normals are averaged over every face meeting at a position, so seams and
// poles shade without a crease.
#include "engine/render/Mesh.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

constexpr float kTau = 6.2831853f;
constexpr float kQuarter = 1.5707963f;

// The angle of ring column `column` of `columns`, in radians.
inline float Angle(int column, int columns) {
    return kTau * static_cast<float>(column) / static_cast<float>(columns);
}

// A per-axis scale and shift, as FitTo applies it: to place points authored before the fit.
struct AxisFit {
    glm::vec3 offset{0.0f};
    glm::vec3 scale{1.0f};
    glm::vec3 Point(const glm::vec3& p) const { return offset + p * scale; }
};

class MeshBuilder {
public:
    // Point of a smooth grid at row i and column j, j in [0, columns). Rows and columns must run so
    // that cross(next row - this row, next column - this column) points out of the surface.
    using GridPoint = std::function<glm::vec3(int row, int column)>;

    // A convex polygon, corners counter-clockwise seen from outside.
    void AddFlatFace(const std::vector<glm::vec3>& corners, const std::vector<glm::vec2>& uvs);
    // A grid closed around its columns (the seam repeats column 0). With wrapRows the last row also
    // joins the first (a tube); otherwise, with poles, the first and last rows are single points
    // (every column gives the same point) closed by triangle fans.
    void AddGrid(int rows, int columns, const GridPoint& point, bool wrapRows, bool poles);
    uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);

    // Scales and moves every position, per axis, so the bounds become exactly [lo, hi].
    AxisFit FitTo(const glm::vec3& lo, const glm::vec3& hi);
    // The mesh, with the normals of the smooth grids computed.
    std::shared_ptr<Mesh> Finish(std::string name);

private:
    uint32_t AddSmoothVertex(const glm::vec3& position, const glm::vec2& uv);

    Mesh _mesh;
    std::vector<bool> _smooth;  // per vertex: normal averaged at Finish
};

}  // namespace eng
