#include "engine/ui/ScrollRect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kStopSpeed = 1.0f;      // units per second under which momentum ends
constexpr float kBarShown = 0.6f;       // seconds the bar stays after the list stops
constexpr float kBarFade = 0.3f;        // then fades over this
constexpr float kBarMinLength = 80.0f;  // units

// A critically damped spring toward `target` over about `smoothTime` seconds; `velocity` carries
// from frame to frame, so momentum that runs past an end overshoots a little and comes back.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

// How far the content follows a pull of `distance` past an end of a viewport `extent` tall: all of
// it at first, less and less the further it goes, never more than the viewport.
float Rubber(float distance, float extent, float share) {
    if (extent <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (distance * share / extent + 1.0f)) * extent;
}

// The pull that Rubber turns into `shown`.
float Unrubber(float shown, float extent, float share) {
    if (extent <= 0.0f || share <= 0.0f) return 0.0f;
    float part = std::min(shown / extent, 0.99f);
    return (1.0f / (1.0f - part) - 1.0f) * extent / share;
}

}  // namespace

void ScrollRect::OnCreate() { RectTransform::Of(Owner()); }

void ScrollRect::OnEnable() {
    _velocity = 0.0f;
    _dragging = false;
    _sinceMoved = 10.0f;
    SetOffset(restOffset);
}

float ScrollRect::MaxOffset() {
    RectTransform* list = content.Get();
    if (!list) return 0.0f;
    RectTransform& view = RectTransform::Of(Owner());
    view.Sync();
    list->Sync();
    return std::max(0.0f, list->Size().y - view.Size().y);
}

float ScrollRect::UnitsPerPixel() {
    float scale = GetTransform().LossyScale().y;
    return scale != 0.0f ? 1.0f / std::fabs(scale) : 1.0f;
}

void ScrollRect::SetOffset(float offset) {
    _offset = std::clamp(offset, 0.0f, MaxOffset());
    _velocity = 0.0f;
    Apply();
}

void ScrollRect::Apply() {
    if (RectTransform* list = content.Get()) {
        glm::vec2 at = list->AnchoredPosition();
        list->SetAnchoredPosition({at.x, _offset});
    }
    Image* bar = scrollbar.Get();
    if (!bar) return;
    float max = MaxOffset();
    float view = RectTransform::Of(Owner()).Size().y;
    float alpha = 1.0f - std::clamp((_sinceMoved - kBarShown) / kBarFade, 0.0f, 1.0f);
    bar->Owner().SetActive(max > 0.0f && alpha > 0.0f);
    if (max <= 0.0f || view <= 0.0f) return;
    float total = view + max;
    // Past an end the handle shrinks, as the list's own bounce shows.
    float over = _offset < 0.0f ? -_offset : std::max(0.0f, _offset - max);
    float length = std::max(kBarMinLength, view * view / total - over);
    float along = std::clamp(_offset / max, 0.0f, 1.0f) * (view - length);
    RectTransform& rect = RectTransform::Of(bar->Owner());
    rect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({1.0f, 1.0f});
    rect.SetSizeDelta({rect.SizeDelta().x, length});
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, -along});
    bar->color.w = alpha * 0.8f;
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    _dragging = true;
    _velocity = 0.0f;
    _dragRaw = _offset;
    float max = MaxOffset();
    float view = RectTransform::Of(Owner()).Size().y;
    // Caught past an end: the pull goes on from where the rubber band had it.
    if (_offset < 0.0f) _dragRaw = -Unrubber(-_offset, view, rubberBand);
    if (_offset > max) _dragRaw = max + Unrubber(_offset - max, view, rubberBand);
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!_dragging || data.delta.y == 0.0f) return;
    float before = _offset;
    // A finger moving up pulls the list up, showing what lies further down.
    _dragRaw += data.delta.y * UnitsPerPixel();
    float max = MaxOffset();
    float view = RectTransform::Of(Owner()).Size().y;
    if (_dragRaw < 0.0f)
        _offset = -Rubber(-_dragRaw, view, rubberBand);
    else if (_dragRaw > max)
        _offset = max + Rubber(_dragRaw - max, view, rubberBand);
    else
        _offset = _dragRaw;
    float dt = Time::unscaledDeltaTime();
    if (dt > 0.0f) {
        // Several moves can land in one frame: blend rather than take the last one alone.
        float speed = (_offset - before) / dt;
        _velocity = _velocity * 0.4f + speed * 0.6f;
    }
    _movedThisFrame = true;
    _sinceMoved = 0.0f;
    Apply();
}

void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
    float max = MaxOffset();
    if (max <= 0.0f) return;
    float before = _offset;
    // A wheel stops any momentum and never bounces.
    _offset = std::clamp(_offset - data.scroll.y * wheelStep, 0.0f, max);
    _velocity = 0.0f;
    if (_offset != before) _sinceMoved = 0.0f;
    Apply();
}

void ScrollRect::OnUpdate() {
    float dt = Time::unscaledDeltaTime();
    _sinceMoved += dt;
    if (_dragging) {
        // A finger held still stops the list: the speed dies down in frames without a move and is
        // gone after a twentieth of a second.
        _stillFor = _movedThisFrame ? 0.0f : _stillFor + dt;
        if (!_movedThisFrame) _velocity = _stillFor > 0.05f ? 0.0f : _velocity * 0.5f;
        _movedThisFrame = false;
        Apply();
        return;
    }
    float max = MaxOffset();
    float before = _offset;
    if (_offset < 0.0f || _offset > max) {
        float bound = _offset < 0.0f ? 0.0f : max;
        _offset = SmoothDamp(_offset, bound, _velocity, elasticity, dt);
        if (std::fabs(_offset - bound) < 0.5f && std::fabs(_velocity) < 10.0f) {
            _offset = bound;
            _velocity = 0.0f;
        }
    } else if (std::fabs(_velocity) > kStopSpeed) {
        _velocity *= std::pow(decelerationRate, dt);
        _offset += _velocity * dt;
    } else {
        _velocity = 0.0f;
    }
    if (_offset != before) _sinceMoved = 0.0f;
    Apply();
}

}  // namespace eng
