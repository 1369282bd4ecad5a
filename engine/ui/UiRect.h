#pragma once
// The rectangles of the UI are the engine's plain rectangles.
#include "engine/core/Rect.h"

namespace eng {

using UiRect = Rect;

}  // namespace eng
