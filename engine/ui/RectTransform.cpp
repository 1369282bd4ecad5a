/*
 * Derives a rectangle from the parent's rectangle, anchors, pivot and size delta, and keeps the
 * Transform's local position in step with the anchored position. Layout setters sync twice: first
 * to take in a position written from outside, then to write the new layout. World and screen
 * queries sync the chain of parents first. On a root canvas, the canvas supplies size and
 * placement instead.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>
#include <vector>

namespace eng {

RectTransform& RectTransform::Of(SceneObject& object) {
    if (RectTransform* rect = object.GetComponent<RectTransform>()) return *rect;
    return *object.AddComponent<RectTransform>();
}

Canvas* RectTransform::DrivingCanvas() const {
    Canvas* canvas = Owner().GetComponent<Canvas>();
    return canvas && canvas->IsRootCanvas() ? canvas : nullptr;
}

// The fixed centre matches the rectangle ParentRect() builds for a root canvas without a
// RectTransform.
glm::vec2 RectTransform::Pivot() const { return DrivingCanvas() ? glm::vec2(0.5f) : _pivot; }

glm::vec2 RectTransform::SizeDelta() const {
    if (const Canvas* canvas = DrivingCanvas()) return canvas->CanvasSize();
    return _sizeDelta;
}

// Recurses through Rect() until an ancestor has no parent or no RectTransform, so the cost grows
// with depth.
UiRect RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    if (!parent) return {};
    if (const RectTransform* rect = parent->Owner().GetComponent<RectTransform>()) return rect->Rect();
    // A root canvas is a rectangle even before anything gave it a RectTransform.
    if (const Canvas* canvas = parent->Owner().GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) {
        glm::vec2 size = canvas->CanvasSize();
        return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    }
    return {};
}

UiRect RectTransform::Rect() const { return RectIn(ParentRect()); }

// Anchors 0.25 to 0.75 in a parent 800 wide with a size delta of -20 give 400 - 20 = 380; with
// pivot 0.5, x starts at -190.
UiRect RectTransform::RectIn(const UiRect& parentRect) const {
    glm::vec2 size;
    if (const Canvas* canvas = DrivingCanvas())
        size = canvas->CanvasSize();
    else
        size = parentRect.Size() * (_anchorMax - _anchorMin) + _sizeDelta;
    glm::vec2 pivot = Pivot();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// The pivot picks the point between the anchors: for a parent from -400 to 400, anchors 0.25 to
// 0.75 and pivot 0, it is -200.
glm::vec2 RectTransform::AnchorReference(const UiRect& parent) const {
    return parent.Min() + parent.Size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

void RectTransform::SyncIn(const UiRect& parentRect) {
    if (Canvas* canvas = DrivingCanvas()) {
        canvas->ApplyLayout();
        return;
    }
    Transform& transform = GetTransform();
    glm::vec2 reference = AnchorReference(parentRect);
    glm::vec3 local = transform.LocalPosition();
    // Someone else moved the Transform (or this is the first look): the anchored position follows.
    if (!_synced || local != _written) _anchored = glm::vec3(glm::vec2(local) - reference, local.z);
    _synced = true;
    // If only the parent's layout changed, _anchored was kept and the new reference moves the
    // object; after an outside move this gives back the position found.
    _written = glm::vec3(reference + glm::vec2(_anchored), _anchored.z);
    transform.SetLocalPosition(_written);
}

namespace {

// From the root down, without a list: it runs every frame for the banner's strip.
void SyncFromRoot(Transform* t) {
    if (!t) return;
    SyncFromRoot(t->Parent());
    SceneObject& object = t->Owner();
    // Sync() itself hands a root canvas to ApplyLayout(), so the second branch is only for
    // canvases without a RectTransform.
    if (RectTransform* rect = object.GetComponent<RectTransform>())
        rect->Sync();
    else if (Canvas* canvas = object.GetComponent<Canvas>())
        canvas->ApplyLayout();
}

}  // namespace

void RectTransform::SyncChain() { SyncFromRoot(&GetTransform()); }

void RectTransform::SetAnchorMin(glm::vec2 anchor) { SetAnchors(anchor, _anchorMax); }
void RectTransform::SetAnchorMax(glm::vec2 anchor) { SetAnchors(_anchorMin, anchor); }

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    Sync();
    _anchorMin = min;
    _anchorMax = max;
    Sync();
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    Sync();
    _pivot = pivot;
    Sync();
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
    Sync();
    _sizeDelta = sizeDelta;
    Sync();
}

glm::vec2 RectTransform::AnchoredPosition() { return glm::vec2(AnchoredPosition3D()); }

glm::vec3 RectTransform::AnchoredPosition3D() {
    Sync();
    return _anchored;
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    // Refreshes z as well; otherwise a z set directly on the Transform would be overwritten with
    // the stale one.
    Sync();
    SetAnchoredPosition3D(glm::vec3(position, _anchored.z));
}

void RectTransform::SetAnchoredPosition3D(const glm::vec3& position) {
    // Without this, the closing Sync() would take an earlier outside move as the newer value and
    // discard the position given here.
    Sync();
    _anchored = position;
    Sync();
}

glm::vec2 RectTransform::OffsetMin() { return AnchoredPosition() - _sizeDelta * _pivot; }
glm::vec2 RectTransform::OffsetMax() { return AnchoredPosition() + _sizeDelta * (glm::vec2(1.0f) - _pivot); }

void RectTransform::SetOffsetMin(glm::vec2 offset) {
    // The upper-right corner must stay put. With width 100, pivot 0.5 and anchored x 0, moving the
    // offset from -50 to -30 gives width 80 and anchored x 10, so the right offset is still 50.
    glm::vec2 change = offset - OffsetMin();
    _sizeDelta -= change;
    SetAnchoredPosition(glm::vec2(_anchored) + change * (glm::vec2(1.0f) - _pivot));
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
    glm::vec2 change = offset - OffsetMax();
    _sizeDelta += change;
    SetAnchoredPosition(glm::vec2(_anchored) + change * _pivot);
}

void RectTransform::FillParent() {
    Sync();
    _anchorMin = glm::vec2(0.0f);
    _anchorMax = glm::vec2(1.0f);
    _sizeDelta = glm::vec2(0.0f);
    // With full anchors the reference is the parent's point at this pivot, so zero covers the
    // parent whatever the pivot is.
    _anchored = glm::vec3(0.0f, 0.0f, _anchored.z);
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    glm::vec2 sizeDelta = _sizeDelta;
    // Solves RectIn()'s size formula for the delta: size 300 in a parent 800 wide with anchors
    // 0.25 to 0.75 needs 300 - 400 = -100.
    sizeDelta[i] = size - ParentRect().Size()[i] * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(sizeDelta);
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() {
    SyncChain();
    UiRect r = Rect();
    glm::mat4 m = GetTransform().LocalToWorldMatrix();
    auto world = [&m](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    glm::vec2 lo = r.Min(), hi = r.Max();
    return {world(lo.x, lo.y), world(lo.x, hi.y), world(hi.x, hi.y), world(hi.x, lo.y)};
}

glm::vec2 RectTransform::ScreenCenter() {
    SyncChain();
    glm::vec2 c = Rect().Center();
    return glm::vec2(GetTransform().LocalToWorldMatrix() * glm::vec4(c, 0.0f, 1.0f));
}

bool RectTransform::ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) {
    SyncChain();
    return ScreenPointToLocalPoint(GetTransform().LocalToWorldMatrix(), screenPoint, localPoint);
}

bool RectTransform::ScreenPointToLocalPoint(const glm::mat4& m, glm::vec2 screenPoint,
                                            glm::vec2& localPoint) {
    // The screen point is a ray along +z; meet it with the plane of the rectangle (local z = 0).
    glm::vec3 origin(m[3]);
    // The first two columns are the rectangle's axes in world space, so their cross product is its
    // normal. A normal without z, from an edge-on view or a zero scale, would divide by zero
    // below; localPoint is then left unset.
    glm::vec3 normal = glm::cross(glm::vec3(m[0]), glm::vec3(m[1]));
    if (std::abs(normal.z) < 1e-12f) return false;
    glm::vec3 start(screenPoint, 0.0f);
    float t = glm::dot(origin - start, normal) / normal.z;
    glm::vec3 hit = start + glm::vec3(0.0f, 0.0f, t);
    localPoint = glm::vec2(glm::inverse(m) * glm::vec4(hit, 1.0f));
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) {
    glm::vec2 local;
    // The order matters: the conversion syncs the chain and fills local, which is not read when it
    // fails.
    return ScreenPointToLocalPoint(screenPoint, local) && Rect().Contains(local);
}

}  // namespace eng
