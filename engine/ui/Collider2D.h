#pragma once
// Flat colliders for triggers in UI space, such as the bonus wheel's arrow and its sectors. A shape
// lies in the plane of its object's RectTransform and is tested in world x and y (screen pixels under
// a screen-space canvas), so rotated and scaled rectangles keep their true outline.
//
// One overlap pass a frame covers every enabled 2D collider of the runtime. It runs in the late update
// of the first collider to get there, after the frame's updates, routines and tweens have moved
// things. A pair of colliders on different objects, at least one of them a trigger, sends
// OnTriggerEnter2D to the ITriggerReceiver2D components of both objects when it starts to overlap and
// OnTriggerExit2D when it stops. A collider that is disabled or deactivated ends its overlaps (only
// the side still enabled hears the exit); one that is destroyed ends them silently. Shapes that only
// touch do not overlap. The pass reuses its buffers, so a steady frame allocates nothing.
#include "engine/core/Component.h"
#include "engine/core/Rect.h"

#include <array>
#include <glm/vec2.hpp>

namespace eng {

class Collider2D : public Component {
public:
    // A shape in world x and y.
    struct Shape {
        enum class Kind { Box, Circle };
        Kind kind = Kind::Box;
        std::array<glm::vec2, 4> corners{};  // Box: a parallelogram, corners in order around it
        glm::vec2 center{0.0f};              // Circle
        float radius = 0.0f;                 // Circle
    };

    bool isTrigger = false;
    glm::vec2 offset{0.0f};  // of the shape's centre from the rectangle's centre, in local units

    // The shape where the object is now.
    virtual Shape WorldShape() const = 0;
    static bool Overlap(const Shape& a, const Shape& b);
    bool Overlaps(const Collider2D& other) const { return Overlap(WorldShape(), other.WorldShape()); }
    // Whether the last pass left this collider overlapping `other`.
    bool IsTouching(const Collider2D& other) const;

    // Joins the runtime's overlap pass.
    void OnEnable() override;
    // Leaves it; the partners hear the exit in the next pass.
    void OnDisable() override;
    // Runs the pass, once a frame.
    void OnLateUpdate() override;

protected:
    // The object's rectangle in its local space; empty without a RectTransform.
    Rect LocalRect() const;

private:
    friend struct Collider2DPass;
    bool _registered = false;
    int _passIndex = -1;  // place in the last pass's shape list
};

// A rectangle: the object's RectTransform rectangle, or `size` centred on it.
class BoxCollider2D : public Collider2D {
public:
    glm::vec2 size{0.0f};  // local units; zero takes the rectangle's size

    Shape WorldShape() const override;
};

// A circle centred on the object's rectangle.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.0f;  // local units; zero takes half the rectangle's shorter side

    Shape WorldShape() const override;
};

}  // namespace eng
