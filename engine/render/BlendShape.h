#pragma once
// One morph target of a mesh: how far each vertex moves when the shape is fully weighted.
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace eng {

struct BlendShape {
    std::string name;
    std::vector<glm::vec3> deltaPositions;  // one per vertex of the mesh; the offset at weight 100
};

}  // namespace eng
