#pragma once
// A vertical list that scrolls under a finger, a mouse drag or the wheel: the object this sits on is
// the viewport (it clips what it shows and catches drags between the rows), `content` the tall
// rectangle that moves inside it.
//
// A drag moves the content with the pointer; past either end it follows at a fraction of the way
// (rubber band). Released, it keeps the drag's speed and slows down (momentum), and from past an end
// it springs back. A wheel notch moves it `wheelStep` units, never past an end. While it moves, the
// `scrollbar` handle shows at the viewport's right edge and fades out shortly after it stops.
// Everything runs on the unscaled clock, so lists scroll the same in slow motion or in a pause.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace eng {

class Image;
class RectTransform;

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> content;       // anchored at the viewport's top, pivot at its top
    Ref<Image> scrollbar;             // optional handle; the viewport's right edge, sized by this
    float wheelStep = 160.0f;         // canvas units per wheel notch
    float decelerationRate = 0.135f;  // share of the speed left after one second of momentum
    float elasticity = 0.12f;         // seconds a spring back takes, about
    float rubberBand = 0.5f;          // share of a drag past an end that the content follows
    float restOffset = 0.0f;          // where the list stands when it is shown (0: at its top)

    // How far the content is scrolled down from its top, in canvas units (0 at the top).
    float Offset() const { return _offset; }
    // The furthest the content scrolls: its height less the viewport's, never below 0.
    float MaxOffset();
    // Canvas units per second, positive while moving down the list.
    float Velocity() const { return _velocity; }
    bool Dragging() const { return _dragging; }
    // Jumps to an offset (clamped) and stops.
    void SetOffset(float offset);

    // Gives the object its RectTransform: the viewport needs a rectangle.
    void OnCreate() override;
    // Starts at its rest offset when shown again.
    void OnEnable() override;
    // Momentum, the spring back and the scroll bar's fade.
    void OnUpdate() override;

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

private:
    // Canvas units per screen pixel here.
    float UnitsPerPixel();
    void Apply();

    float _offset = 0.0f;
    float _velocity = 0.0f;
    float _dragRaw = 0.0f;      // the offset the pointer asks for, before the rubber band
    float _sinceMoved = 10.0f;  // seconds since the list last moved
    bool _dragging = false;
    bool _movedThisFrame = false;
    float _stillFor = 0.0f;  // seconds the dragging pointer has not moved
};

}  // namespace eng
