/*
 * Computes deformed vertex positions and the rest-pose bounds of a mesh on the CPU, leaving the
 * mesh itself unchanged.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <glm/common.hpp>

namespace eng {

// The out vector must not be this mesh's own positions, as assign cannot read from the vector it
// fills. Deltas add up from the rest pose: weight 50 moves a vertex by half its delta, and 150
// counts as 100.
void Mesh::ApplyBlendShapes(const std::vector<float>& weights, std::vector<glm::vec3>& out) const {
    out.assign(positions.begin(), positions.end());
    size_t shapes = std::min(weights.size(), blendShapes.size());
    for (size_t k = 0; k < shapes; ++k) {
        float w = std::clamp(weights[k], 0.0f, 100.0f) / 100.0f;
        // Most shapes of a cracking bone sit at 0 most of the time.
        if (w == 0.0f) continue;
        const std::vector<glm::vec3>& deltas = blendShapes[k].deltaPositions;
        size_t n = std::min(deltas.size(), out.size());
        for (size_t i = 0; i < n; ++i) out[i] += w * deltas[i];
    }
}

glm::vec3 Mesh::BoundsMin() const {
    if (positions.empty()) return glm::vec3(0.0f);
    // Starts from a real vertex, because starting from zero would pull the origin into the box.
    glm::vec3 lo = positions[0];
    for (const glm::vec3& p : positions) lo = glm::min(lo, p);
    return lo;
}

glm::vec3 Mesh::BoundsMax() const {
    if (positions.empty()) return glm::vec3(0.0f);
    glm::vec3 hi = positions[0];
    for (const glm::vec3& p : positions) hi = glm::max(hi, p);
    return hi;
}

}  // namespace eng
