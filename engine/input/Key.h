#pragma once
// The keys the game and its desktop build read. Platform backends map their key codes onto these.
#include <cstdint>

namespace eng {

enum class Key : uint8_t {
    None,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    W,
    A,
    S,
    D,
    Escape,
    Space,
    Enter,
    Backspace,
    Tab,
    R,
    F12,
    Count,
};

}  // namespace eng
