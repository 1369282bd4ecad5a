/*
 * Turns each crack spot into a blend shape by snapping it to the nearest vertex and giving the
 * vertices within the radius a delta along their own normals and away from the crack line. The
 * deltas go into the new shape and leave the positions alone, so one spot never shifts the next.
 */
#include "engine/render/CrackShapes.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <string>

namespace eng {

namespace {

size_t ClosestVertex(const Mesh& mesh, const glm::vec3& point) {
    size_t best = 0;
    float bestDistance = INFINITY;
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        float d = glm::distance(mesh.positions[i], point);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

}  // namespace

void CrackShapes::Add(Mesh& mesh, const std::vector<CrackSpot>& spots, const CrackStyle& style) {
    if (mesh.positions.empty()) return;
    for (size_t k = 0; k < spots.size(); ++k) {
        size_t centreIndex = ClosestVertex(mesh, spots[k].point);
        glm::vec3 centre = mesh.positions[centreIndex];
        glm::vec3 side = glm::cross(mesh.normals[centreIndex], spots[k].along);
        float sideLength = glm::length(side);
        // A crack direction parallel to the normal gives a cross product near zero. The side then
        // stays zero and the shape pushes outward without opening a gap, instead of dividing by
        // zero.
        side = sideLength > 1e-6f ? side / sideLength : glm::vec3(0.0f);

        BlendShape shape;
        shape.name = "Crack" + std::to_string(k);
        shape.deltaPositions.assign(mesh.positions.size(), glm::vec3(0.0f));
        for (size_t i = 0; i < mesh.positions.size(); ++i) {
            glm::vec3 offset = mesh.positions[i] - centre;
            float d = glm::length(offset);
            if (d >= style.radius) continue;
            float fade = 1.0f - d / style.radius;
            fade *= fade;
            float across = glm::dot(offset, side) >= 0.0f ? 1.0f : -1.0f;
            shape.deltaPositions[i] = fade * (style.depth * mesh.normals[i] + style.gap * across * side);
        }
        mesh.blendShapes.push_back(std::move(shape));
    }
}

float CrackShapes::SpreadOffset(int k, int n, float halfLength) {
    // For n = 4 and halfLength = 1 there are 2 pairs and a step of 0.5, so k = 0 to 3 gives 0.25,
    // -0.25, 0.75, -0.75. n must be at least 1.
    int pairs = (n + 1) / 2;
    float step = halfLength / static_cast<float>(pairs);
    float offset = (static_cast<float>(k / 2) + 0.5f) * step;
    return k % 2 == 0 ? offset : -offset;
}

}  // namespace eng
