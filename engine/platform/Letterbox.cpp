/*
 * Fits a fixed-aspect picture into a drawable, then maps drawable points into that picture's
 * screen.
 */
#include "engine/platform/Letterbox.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

Rect Letterbox::Fit(int drawableWidth, int drawableHeight, float aspect) {
    float w = static_cast<float>(std::max(drawableWidth, 1));
    float h = static_cast<float>(std::max(drawableHeight, 1));
    Rect area;
    // The drawable is wider than the picture, so height decides: 1000 x 500 at aspect 1.5 gives
    // 750 x 500 at x 125.
    if (w / h > aspect) {
        area.height = h;
        area.width = std::max(1.0f, std::round(h * aspect));
    } else {
        area.width = w;
        area.height = std::max(1.0f, std::round(w / aspect));
    }
    area.x = std::floor((w - area.width) * 0.5f);
    area.y = std::floor((h - area.height) * 0.5f);
    return area;
}

glm::vec2 Letterbox::ToScreen(glm::vec2 drawablePoint, const Rect& area, glm::vec2 screenSize) {
    // The floor of 1 prevents division by zero for an empty area.
    glm::vec2 t = (drawablePoint - area.Min()) / glm::max(area.Size(), glm::vec2(1.0f));
    return glm::clamp(t, glm::vec2(0.0f), glm::vec2(1.0f)) * screenSize;
}

}  // namespace eng
