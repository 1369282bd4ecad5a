#pragma once
// One finger on the screen, as seen during the current frame.
#include <glm/vec2.hpp>

#include <cstdint>

namespace eng {

enum class TouchPhase : uint8_t {
    Began,       // went down this frame
    Moved,       // moved this frame
    Stationary,  // held without moving this frame
    Ended,       // lifted this frame; gone next frame
    Canceled,    // taken away by the system this frame; gone next frame
};

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};       // screen pixels, origin at the bottom-left corner
    glm::vec2 deltaPosition{0.0f};  // movement during this frame
    glm::vec2 startPosition{0.0f};  // where it went down
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace eng
