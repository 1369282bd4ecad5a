#pragma once
// Crack blend shapes for the bone meshes: each shape opens the surface around one spot of a crack
// line, pushing the vertices there outward and apart across the line.
#include "engine/render/Mesh.h"

#include <vector>

namespace eng {

struct CrackSpot {
    glm::vec3 point;  // near the surface; the crack centres on the closest vertex
    glm::vec3 along;  // direction of the crack line there
};

struct CrackStyle {
    float radius = 0.07f;  // vertices this close to the spot move, fading out toward the edge
    float depth = 0.03f;   // outward push at the centre
    float gap = 0.02f;     // sideways push of each side away from the line; below depth
};

class CrackShapes {
public:
    // Appends one blend shape "Crack<k>" per spot, in order.
    static void Add(Mesh& mesh, const std::vector<CrackSpot>& spots, const CrackStyle& style);
    // The signed offset of spot k of n along a crack line of half-length `halfLength`: the first
    // two sit either side of the middle and each next pair one step further out.
    static float SpreadOffset(int k, int n, float halfLength);
};

}  // namespace eng
