#pragma once
// The UI geometry of a scene object: where its rectangle sits inside its parent's rectangle.
//
// The rectangle is placed by anchors (fractions of the parent's rectangle, min and max), a pivot
// (fraction of its own rectangle, where the object's origin is), an anchored position (of the pivot
// from the anchor reference point; z is the local z) and a size delta (size minus the anchors'
// span). Scale and rotation are the owner Transform's local scale and rotation, so the Transform
// tweens work on UI elements. The Transform's local position follows from the anchored position;
// writing the Transform's position directly is also allowed and moves the anchored position along
// (it goes through the parents as last laid out: after changing a parent's layout in the same
// frame, SyncChain() first).
//
// World space under a screen-space canvas is screen pixels, origin at the bottom-left corner.
// A RectTransform added to an object keeps the object's local position.
#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace eng {

class Canvas;

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    // The object's RectTransform, added if it has none.
    static RectTransform& Of(SceneObject& object);

    glm::vec2 AnchorMin() const { return _anchorMin; }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    glm::vec2 Pivot() const;
    glm::vec2 SizeDelta() const;
    void SetAnchorMin(glm::vec2 anchor);
    void SetAnchorMax(glm::vec2 anchor);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 pivot);
    void SetSizeDelta(glm::vec2 sizeDelta);

    glm::vec2 AnchoredPosition();
    glm::vec3 AnchoredPosition3D();
    void SetAnchoredPosition(glm::vec2 position);
    void SetAnchoredPosition3D(const glm::vec3& position);

    // Lower-left and upper-right corners relative to the anchor corners.
    glm::vec2 OffsetMin();
    glm::vec2 OffsetMax();
    void SetOffsetMin(glm::vec2 offset);
    void SetOffsetMax(glm::vec2 offset);
    // Anchors on the parent's corners and no offsets: the rectangle covers its parent.
    void FillParent();

    // The rectangle in local space (the pivot at the origin).
    UiRect Rect() const;
    glm::vec2 Size() const { return Rect().Size(); }
    // Keeps the anchors and sets the size along one axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Corners in world space (screen pixels under a screen-space canvas): bottom-left, top-left,
    // top-right, bottom-right.
    std::array<glm::vec3, 4> GetWorldCorners();
    // Centre of the rectangle in screen pixels.
    glm::vec2 ScreenCenter();
    // The local point of the rectangle's plane under a screen point; false if the rectangle is seen
    // edge-on.
    bool ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint);
    bool ContainsScreenPoint(glm::vec2 screenPoint);

    // Brings the Transform's local position in line with the layout. Queries do this themselves;
    // the UI system runs it over whole canvases, parents first.
    void Sync() { SyncIn(ParentRect()); }
    // Syncs the parents from the top down, then this one, so that world queries see a fresh chain.
    void SyncChain();

    // The parent's rectangle in the parent's local space; empty when the parent is no UI element.
    UiRect ParentRect() const;
    // The same against a parent rectangle already known, for walks down a whole tree.
    UiRect RectIn(const UiRect& parentRect) const;
    void SyncIn(const UiRect& parentRect);
    // The local point of a rectangle's plane (local z = 0) under a screen point.
    static bool ScreenPointToLocalPoint(const glm::mat4& localToWorld, glm::vec2 screenPoint,
                                        glm::vec2& localPoint);

private:
    // The root canvas on this object, which then sizes and places the rectangle itself.
    Canvas* DrivingCanvas() const;
    glm::vec2 AnchorReference(const UiRect& parent) const;

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _sizeDelta{100.0f};
    glm::vec3 _anchored{0.0f};
    glm::vec3 _written{0.0f};  // the local position last written, to notice writes by others
    bool _synced = false;
};

}  // namespace eng
