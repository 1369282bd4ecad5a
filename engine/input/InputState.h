#pragma once
// The input of one runtime: a queue of raw events and the per-frame state built from it.
//
// Events pushed at any time are applied together in the input phase, the first phase of the next
// frame, so "down this frame" and "up this frame" hold for exactly one frame. Every pointer is a
// finger with an id (the mouse is pointer 0). The primary pointer is the first finger to go down
// while none was held; it stays primary until it lifts. Screen positions are pixels with the origin
// at the bottom-left corner and y up (backends whose windows count from the top flip y).
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

#include <array>
#include <vector>

namespace eng {

class InputState {
public:
    static constexpr int kNoPointer = -1;

    // Queues an event for the next input phase.
    void Push(const InputEvent& event) { PushLater(event, 0); }
    // Queues an event for the input phase `framesLater` frames after the next one.
    void PushLater(const InputEvent& event, int framesLater);
    // Drops queued events and releases every key and finger without edges (a fresh start).
    void Reset();

    // The input phase: applies the events queued for this frame, in order.
    void BeginFrame();

    glm::vec2 PointerPosition() const { return _pointerPosition; }
    bool PointerHeld() const { return _primary != kNoPointer; }
    bool PointerDown() const { return _pointerDown; }
    bool PointerUp() const { return _pointerUp; }
    int PrimaryPointerId() const { return _primary; }

    // Fingers held this frame, plus those that ended or were canceled this frame.
    const std::vector<Touch>& Touches() const { return _touches; }
    const Touch* FindTouch(int fingerId) const;

    bool KeyHeld(Key key) const { return _keys[Index(key)].held; }
    bool KeyDown(Key key) const { return _keys[Index(key)].down; }
    bool KeyUp(Key key) const { return _keys[Index(key)].up; }

    // The pointer events applied this frame, in order; the UI event system replays them so that a
    // press and a release in the same frame still make a click.
    const std::vector<InputEvent>& FramePointerEvents() const { return _frameEvents; }

private:
    struct KeyState {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    static size_t Index(Key key) { return static_cast<size_t>(key); }

    void Apply(const InputEvent& event);
    void ApplyPointer(const InputEvent& event);
    void ApplyKey(Key key, bool down);
    Touch* Find(int fingerId);
    static bool Live(const Touch& touch) {
        return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
    }

    // The events of the coming frames: a ring whose head is the next frame. Its lists keep their
    // room from frame to frame, so feeding input every frame allocates nothing.
    std::vector<InputEvent>& Slot(size_t framesLater) {
        return _queue[(_head + framesLater) % _queue.size()];
    }
    void Grow(size_t slots);

    std::vector<std::vector<InputEvent>> _queue;
    size_t _head = 0;
    std::vector<InputEvent> _applying;  // the batch being applied
    std::vector<InputEvent> _frameEvents;
    std::vector<Touch> _touches;
    std::array<KeyState, static_cast<size_t>(Key::Count)> _keys{};
    glm::vec2 _pointerPosition{0.0f};
    int _primary = kNoPointer;
    bool _pointerDown = false;
    bool _pointerUp = false;
};

}  // namespace eng
