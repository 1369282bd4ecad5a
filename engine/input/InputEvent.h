#pragma once
// One raw input event, from the platform or injected by tests and the bot. Both kinds go through
// the same queue and are applied at the start of a frame.
#include "engine/input/Key.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace eng {

struct InputEvent {
    enum class Type : uint8_t { PointerDown, PointerMove, PointerUp, PointerCancel, Key, Scroll };

    Type type = Type::PointerMove;
    int pointerId = 0;         // finger id; the mouse is pointer 0
    glm::vec2 position{0.0f};  // screen pixels, origin at the bottom-left corner, y up
    eng::Key key = eng::Key::None;
    bool down = false;  // Key events: pressed or released
    // Scroll events (a mouse wheel at `position`): notches, y positive when the wheel turns away
    // from the user (the list moves up to show what lies above).
    glm::vec2 scroll{0.0f};

    bool IsPointer() const { return type != Type::Key; }
};

}  // namespace eng
