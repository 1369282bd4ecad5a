#include "engine/input/InputState.h"

#include <algorithm>

namespace eng {

void InputState::PushLater(const InputEvent& event, int framesLater) {
    size_t slot = static_cast<size_t>(std::max(0, framesLater));
    // Also covers the empty ring, where the modulo in Slot would divide by zero.
    if (_queue.size() <= slot) Grow(slot + 1);
    Slot(slot).push_back(event);
}

void InputState::Grow(size_t slots) {
    // Room for a frame's worth of events up front, so the lists never grow during play.
    constexpr size_t kRoom = 16;
    std::vector<std::vector<InputEvent>> ring(std::max(slots, 2 * _queue.size()));
    // Slot reads through the old _head, so the new ring starts at the next frame and _head can
    // restart at 0. With two lists and _head at 1, old list 1 becomes ring[0] and old list 0
    // becomes ring[1].
    for (size_t i = 0; i < _queue.size(); ++i) ring[i] = std::move(Slot(i));
    for (std::vector<InputEvent>& list : ring) list.reserve(kRoom);
    _applying.reserve(kRoom);
    _queue.swap(ring);
    _head = 0;
}

void InputState::Reset() {
    _queue.clear();
    _head = 0;
    _frameEvents.clear();
    _touches.clear();
    _keys = {};
    _primary = kNoPointer;
    _pointerDown = false;
    _pointerUp = false;
}

void InputState::BeginFrame() {
    // Last frame's ended fingers are gone; the rest hold still until an event says otherwise.
    _touches.erase(std::remove_if(_touches.begin(), _touches.end(), [](const Touch& t) { return !Live(t); }),
                   _touches.end());
    // Must follow the removal: setting Stationary first would make ended touches live again.
    for (Touch& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    for (KeyState& k : _keys) k.down = k.up = false;
    _pointerDown = _pointerUp = false;
    _frameEvents.clear();

    if (_queue.empty()) return;
    // The emptied list of the last batch becomes the ring's farthest frame.
    _applying.swap(Slot(0));
    _head = (_head + 1) % _queue.size();
    for (const InputEvent& event : _applying) Apply(event);
    _applying.clear();
}

const Touch* InputState::FindTouch(int fingerId) const {
    for (const Touch& t : _touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

Touch* InputState::Find(int fingerId) {
    for (Touch& t : _touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void InputState::Apply(const InputEvent& event) {
    if (event.type == InputEvent::Type::Key)
        ApplyKey(event.key, event.down);
    else
        ApplyPointer(event);
}

// Only changes of state count, so a repeated press sets no new edge. A press and release in one
// batch leaves down and up both true with held false.
void InputState::ApplyKey(Key key, bool down) {
    if (key == Key::None || key == Key::Count) return;
    KeyState& k = _keys[Index(key)];
    if (down && !k.held) {
        k.held = true;
        k.down = true;
    } else if (!down && k.held) {
        k.held = false;
        k.up = true;
    }
}

void InputState::ApplyPointer(const InputEvent& raw) {
    // A wheel turns under the cursor without pressing or moving any finger.
    if (raw.type == InputEvent::Type::Scroll) {
        _frameEvents.push_back(raw);
        return;
    }
    InputEvent event = raw;
    Touch* touch = Find(event.pointerId);
    bool held = touch && Live(*touch);
    switch (event.type) {
    case InputEvent::Type::PointerDown:
        if (held) {
            // A second press of a held finger is only a move.
            ApplyPointer({InputEvent::Type::PointerMove, event.pointerId, event.position});
            return;
        }
        if (touch) {  // the same finger lifted earlier this frame: a new touch
            *touch = Touch{};
        } else {
            _touches.push_back(Touch{});
            touch = &_touches.back();
        }
        touch->fingerId = event.pointerId;
        touch->position = touch->startPosition = event.position;
        touch->phase = TouchPhase::Began;
        if (_primary == kNoPointer) {
            _primary = event.pointerId;
            _pointerDown = true;
        }
        break;
    case InputEvent::Type::PointerMove:
        if (held) {
            touch->deltaPosition += event.position - touch->position;
            touch->position = event.position;
            if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
        } else if (_primary != kNoPointer) {
            return;  // a hovering mouse does not steal the position of a held finger
        }
        break;
    case InputEvent::Type::PointerUp:
    case InputEvent::Type::PointerCancel:
        if (!held) return;
        if (event.type == InputEvent::Type::PointerCancel) event.position = touch->position;
        touch->deltaPosition += event.position - touch->position;
        touch->position = event.position;
        touch->phase = event.type == InputEvent::Type::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
        if (_primary == event.pointerId) {
            _primary = kNoPointer;
            _pointerUp = true;
            _pointerPosition = event.position;
        }
        break;
    case InputEvent::Type::Key:
    case InputEvent::Type::Scroll: return;
    }
    if (_primary == event.pointerId || _primary == kNoPointer) _pointerPosition = event.position;
    _frameEvents.push_back(event);
}

}  // namespace eng
