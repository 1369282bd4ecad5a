#pragma once
// A triangle mesh on the CPU: what a renderer uploads, with blend shapes applied here, not on the GPU.
#include "engine/render/BlendShape.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Mesh {
public:
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // one per position, unit length
    std::vector<glm::vec2> uvs;      // one per position, or empty
    std::vector<glm::vec4> colors;   // one per position multiplying the material's colour, or empty (white)
    std::vector<uint32_t> indices;   // triangles, counter-clockwise seen from outside
    std::vector<BlendShape> blendShapes;
    // A lighter mesh of the same shape, drawn instead while every blend shape sits at 0 (the bone
    // meshes are cut finely only for the crack they open); null to always draw this one.
    std::shared_ptr<const Mesh> plain;

    int BlendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }

    // `positions` moved by every blend shape at its weight (0..100, clamped), written into `out`.
    // Missing weights count as 0; a shape whose delta list is shorter than the mesh moves only the
    // vertices it covers.
    void ApplyBlendShapes(const std::vector<float>& weights, std::vector<glm::vec3>& out) const;

    // Axis-aligned box around `positions` (rest pose); (0, 0, 0) for an empty mesh.
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;
};

}  // namespace eng
