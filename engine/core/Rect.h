#pragma once
// An axis-aligned rectangle: the position of its lower-left corner and its size (screen pixels or
// canvas units, by use).
#include <glm/vec2.hpp>

namespace eng {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Lower and left edges inside, upper and right outside, so two rects that touch never both hold
    // a point.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

}  // namespace eng
