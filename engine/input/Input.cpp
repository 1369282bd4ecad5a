/*
 * Forwards static calls to the current runtime's InputState and keeps no state of its own. Queries
 * read what the latest BeginFrame applied, while injections only join the queue, so a query made
 * right after an injection still gives the old answer.
 */
#include "engine/input/Input.h"

#include "engine/core/Runtime.h"

namespace eng {

namespace {

void PushPointer(InputEvent::Type type, glm::vec2 position, int pointerId, int framesLater = 0) {
    InputEvent event;
    event.type = type;
    event.pointerId = pointerId;
    event.position = position;
    // Delay 0 lands in the next BeginFrame, 1 in the one after; PushLater treats a negative delay
    // as 0.
    Input::State().PushLater(event, framesLater);
}

}  // namespace

InputState& Input::State() { return Runtime::Require().GetInput(); }

glm::vec2 Input::PointerPosition() { return State().PointerPosition(); }
bool Input::GetPointer() { return State().PointerHeld(); }
bool Input::GetPointerDown() { return State().PointerDown(); }
bool Input::GetPointerUp() { return State().PointerUp(); }

int Input::TouchCount() { return static_cast<int>(State().Touches().size()); }
// A negative index becomes a huge size_t, so at() throws for it as for one past the end.
const Touch& Input::GetTouch(int index) { return State().Touches().at(static_cast<size_t>(index)); }
const std::vector<Touch>& Input::Touches() { return State().Touches(); }

bool Input::GetKey(Key key) { return State().KeyHeld(key); }
bool Input::GetKeyDown(Key key) { return State().KeyDown(key); }
bool Input::GetKeyUp(Key key) { return State().KeyUp(key); }

void Input::InjectPointerDown(glm::vec2 position, int pointerId) {
    PushPointer(InputEvent::Type::PointerDown, position, pointerId);
}
void Input::InjectPointerMove(glm::vec2 position, int pointerId) {
    PushPointer(InputEvent::Type::PointerMove, position, pointerId);
}
void Input::InjectPointerUp(glm::vec2 position, int pointerId) {
    PushPointer(InputEvent::Type::PointerUp, position, pointerId);
}
void Input::InjectPointerCancel(int pointerId) {
    // The zero position is never used: ApplyPointer puts the finger's last position in its place,
    // or drops the cancel if the finger isn't held.
    PushPointer(InputEvent::Type::PointerCancel, glm::vec2(0.0f), pointerId);
}

void Input::InjectKey(Key key, bool down) {
    InputEvent event;
    event.type = InputEvent::Type::Key;
    event.key = key;
    event.down = down;
    State().Push(event);
}

void Input::InjectScroll(glm::vec2 position, glm::vec2 notches) {
    InputEvent event;
    event.type = InputEvent::Type::Scroll;
    event.position = position;
    event.scroll = notches;
    State().Push(event);
}

void Input::Tap(glm::vec2 position, int pointerId) {
    PushPointer(InputEvent::Type::PointerDown, position, pointerId);
    // Queued for the same frame, press and release would both be applied in one BeginFrame and no
    // frame would see the finger held.
    PushPointer(InputEvent::Type::PointerUp, position, pointerId, 1);
}

}  // namespace eng
