/*
 * Pure arithmetic on sizes: the Rect that Fit returns is the `area` that ScreenFor and ToScreen
 * take.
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
    // A 1000x500 drawable at aspect 1.5 is too wide (2 > 1.5), so the picture is 750x500 with x =
    // 125.
    if (w / h > aspect) {
        area.height = h;
        area.width = std::max(1.0f, std::round(h * aspect));
    } else {
        area.width = w;
        area.height = std::max(1.0f, std::round(w / aspect));
    }
    // Flooring keeps whole pixels; an odd leftover puts its spare pixel at the right or top.
    area.x = std::floor((w - area.width) * 0.5f);
    area.y = std::floor((h - area.height) * 0.5f);
    return area;
}

Rect Letterbox::Fit(int drawableWidth, int drawableHeight, float widest, float tallest) {
    float w = static_cast<float>(std::max(drawableWidth, 1));
    float h = static_cast<float>(std::max(drawableHeight, 1));
    // std::clamp needs low <= high, so a `tallest` above `widest` collapses the range to `widest`.
    return Fit(drawableWidth, drawableHeight, std::clamp(w / h, std::min(tallest, widest), widest));
}

glm::ivec2 Letterbox::ScreenFor(const Rect& area, int width) {
    float aspect = area.width / std::max(area.height, 1.0f);
    // The 1e-3 floor prevents division by zero for an area of no width.
    int height = static_cast<int>(std::lround(static_cast<float>(width) / std::max(aspect, 1e-3f)));
    return {width, std::max(height, 1)};
}

glm::vec2 Letterbox::ToScreen(glm::vec2 drawablePoint, const Rect& area, glm::vec2 screenSize) {
    // Sizes below one pixel count as one, so an empty area cannot divide by zero.
    glm::vec2 t = (drawablePoint - area.Min()) / glm::max(area.Size(), glm::vec2(1.0f));
    return glm::clamp(t, glm::vec2(0.0f), glm::vec2(1.0f)) * screenSize;
}

}  // namespace eng
