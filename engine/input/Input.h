#pragma once
// Static access to the current runtime's input, as Time is over its clock.
//
// Screen positions are pixels with the origin at the bottom-left corner and y up, the same space
// as the UI's world coordinates. Everything injected here is queued and applied at the start of
// the next frame:
//
//   eng::Input::Tap({540, 960});          // down next frame, up the frame after
//   runtime.RunFrames(2);
//   eng::Input::InjectKey(eng::Key::LeftArrow, true);
#include "engine/input/InputState.h"

#include <vector>

namespace eng {

class Input {
public:
    // The primary pointer: the mouse, or the first finger down.
    static glm::vec2 PointerPosition();
    static bool GetPointer();      // held
    static bool GetPointerDown();  // went down this frame
    static bool GetPointerUp();    // went up this frame

    static int TouchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& Touches();

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);

    // Injection, for tests, the bot and platform backends.
    static void InjectPointerDown(glm::vec2 position, int pointerId = 0);
    static void InjectPointerMove(glm::vec2 position, int pointerId = 0);
    static void InjectPointerUp(glm::vec2 position, int pointerId = 0);
    static void InjectPointerCancel(int pointerId = 0);
    static void InjectKey(Key key, bool down);
    // A mouse wheel turned by `notches` (y positive: away from the user) with the cursor at `position`.
    static void InjectScroll(glm::vec2 position, glm::vec2 notches);
    // Presses in the next frame and releases in the one after, at the same point.
    static void Tap(glm::vec2 position, int pointerId = 0);

    static InputState& State();
};

}  // namespace eng
