#pragma once
// What a pointer handler is told about the pointer that reached it.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <glm/vec2.hpp>

namespace eng {

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
    glm::vec2 delta{0.0f};          // since the previous event of this pointer
    glm::vec2 pressPosition{0.0f};  // where it went down
    Ref<SceneObject> hit;           // the topmost graphic's object under the pointer, if any
    bool dragging = false;
    glm::vec2 scroll{0.0f};  // wheel notches of a scroll event
    // A pointer-down handler may clear this to have drags begin with the first movement.
    bool useDragThreshold = true;
};

}  // namespace eng
