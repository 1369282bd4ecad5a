#pragma once
// Where a fixed-aspect game picture sits in a drawable of any shape, and how points of the
// drawable map onto the game's screen.
#include "engine/core/Rect.h"

#include <glm/vec2.hpp>

namespace eng {

class Letterbox {
public:
    // The largest centred rectangle of width/height `aspect` inside a drawable of that many pixels,
    // in whole pixels with the origin at the bottom-left; bars fill the rest.
    static Rect Fit(int drawableWidth, int drawableHeight, float aspect);
    // A drawable pixel (origin bottom-left) as a point of a screen of `screenSize` drawn into
    // `area`; points outside the area land on its nearest edge.
    static glm::vec2 ToScreen(glm::vec2 drawablePoint, const Rect& area, glm::vec2 screenSize);
};

}  // namespace eng
