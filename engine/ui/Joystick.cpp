/*
 * Turns one pointer's drag, or the keyboard, into a stick vector. OnPointerDown claims a pointer,
 * and other pointers are ignored until Release, which OnDisable also calls. Track stores the
 * vector in _input; Horizontal and Vertical read it through Raw, which turns to the keys while
 * nothing drags.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace eng {

namespace {

// Keeps a vector inside the unit circle and zeroes it inside the dead zone.
glm::vec2 Shape(glm::vec2 v, float deadZone) {
    // Two keys held give (1, 1), of length 1.41, which comes back as about (0.71, 0.71). Shorter
    // vectors outside the dead zone are not rescaled.
    float length = glm::length(v);
    if (length <= deadZone || length == 0.0f) return glm::vec2(0.0f);
    return length > 1.0f ? v / length : v;
}

float Axis(Key negative, Key negativeAlt, Key positive, Key positiveAlt) {
    float v = 0.0f;
    if (Input::GetKey(positive) || Input::GetKey(positiveAlt)) v += 1.0f;
    if (Input::GetKey(negative) || Input::GetKey(negativeAlt)) v -= 1.0f;
    return v;
}

}  // namespace

glm::vec2 Joystick::Raw() const {
    // Release zeroes _input, so without a drag this returns zero.
    if (_dragging || !keyboardInput || !IsActiveAndEnabled()) return _input;
    glm::vec2 keys(Axis(Key::LeftArrow, Key::A, Key::RightArrow, Key::D),
                   Axis(Key::DownArrow, Key::S, Key::UpArrow, Key::W));
    return Shape(keys, deadZone);
}

float Joystick::Snap(float value, bool horizontal) const {
    // This also rules out a zero vector, whose length is divided by below.
    if (value == 0.0f) return 0.0f;
    glm::vec2 raw = Raw();
    // Angle from straight up, 0..180 degrees.
    float angle = glm::degrees(std::acos(std::clamp(raw.y / glm::length(raw), -1.0f, 1.0f)));
    // Raw (0.3, 0.9) lies about 18 degrees from up, so x snaps to 0 and y to 1.
    if (horizontal) {
        if (angle < 22.5f || angle > 157.5f) return 0.0f;
    } else if (angle > 67.5f && angle < 112.5f) {
        return 0.0f;
    }
    return value > 0.0f ? 1.0f : -1.0f;
}

float Joystick::Horizontal() const {
    float x = Raw().x;
    return snapX ? Snap(x, true) : x;
}

float Joystick::Vertical() const {
    float y = Raw().y;
    return snapY ? Snap(y, false) : y;
}

bool Joystick::MovesBackground() const {
    return mode == Mode::Floating && background && background.Get() != Owner().GetComponent<RectTransform>();
}

RectTransform* Joystick::Background() {
    if (background) return background.Get();
    return &RectTransform::Of(Owner());
}

void Joystick::OnPointerDown(PointerEventData& data) {
    if (_dragging) return;  // another finger already holds it
    RectTransform* bg = Background();
    _dragging = true;
    _pointerId = data.pointerId;
    data.useDragThreshold = false;  // the stick answers the first pixel of movement
    _restPosition = bg->AnchoredPosition();
    // The background moves before Track runs, so the offset is measured from its new place.
    if (MovesBackground()) {
        glm::vec3 at = bg->GetTransform().Position();
        bg->GetTransform().SetPosition(glm::vec3(data.position, at.z));
    }
    Track(data.position);
}

void Joystick::OnDrag(PointerEventData& data) {
    if (_dragging && data.pointerId == _pointerId) Track(data.position);
}

void Joystick::OnPointerUp(PointerEventData& data) {
    if (_dragging && data.pointerId == _pointerId) Release();
}

void Joystick::OnDisable() {
    if (_dragging) Release();
}

void Joystick::Track(glm::vec2 screenPoint) {
    RectTransform* bg = Background();
    glm::vec2 local;
    // A failed conversion keeps the previous input.
    if (!bg->ScreenPointToLocalPoint(screenPoint, local)) return;
    UiRect rect = bg->Rect();
    glm::vec2 radius = rect.Size() * 0.5f;
    glm::vec2 offset = local - rect.Center();
    // Each axis has its own radius: an offset of 50 on a background 200 wide gives 0.5. An axis
    // without size reads 0.
    glm::vec2 scaled(radius.x > 0.0f ? offset.x / radius.x : 0.0f,
                     radius.y > 0.0f ? offset.y / radius.y : 0.0f);
    _input = Shape(scaled, deadZone);
    if (handle) handle->SetAnchoredPosition(_input * radius * handleRange);
}

void Joystick::Release() {
    _dragging = false;
    _pointerId = -1;
    _input = glm::vec2(0.0f);
    if (handle) handle->SetAnchoredPosition(glm::vec2(0.0f));
    // _restPosition was saved at the press, before the background moved.
    if (MovesBackground()) background->SetAnchoredPosition(_restPosition);
}

}  // namespace eng
