#pragma once
// Where a game picture of a fixed aspect, or of one in a range, sits in a drawable of any shape, and how points of the
// drawable map onto the game's screen.
#include "engine/core/Rect.h"

#include <glm/vec2.hpp>
#include <glm/ext/vector_int2.hpp>

namespace eng {

class Letterbox {
public:
    // The largest centred rectangle of width/height `aspect` inside a drawable of that many pixels,
    // in whole pixels with the origin at the bottom-left; bars fill the rest.
    static Rect Fit(int drawableWidth, int drawableHeight, float aspect);
    // The same for a picture that takes any width/height from `tallest` to `widest`: a drawable of a
    // shape in that range is filled whole, any other is barred down to the nearest end of it.
    static Rect Fit(int drawableWidth, int drawableHeight, float widest, float tallest);
    // The game's screen for a picture drawn into `area`: `width` pixels wide, as tall as the area's
    // shape makes it.
    static glm::ivec2 ScreenFor(const Rect& area, int width);
    // A drawable pixel (origin bottom-left) as a point of a screen of `screenSize` drawn into
    // `area`; points outside the area land on its nearest edge.
    static glm::vec2 ToScreen(glm::vec2 drawablePoint, const Rect& area, glm::vec2 screenSize);
};

}  // namespace eng
