/*
 * Finds what lies under each pointer and sends the frame's pointer events to the handlers there.
 * Process lays out the canvases, then passes each event to Down, Move, Up or Scroll; these
 * hit-test through RaycastAll and Collect, and FindHandler climbs from the object hit to a
 * component that takes the event. What must outlast one event, the pressed, dragged and hovered
 * components, is kept for each pointer in PointerState. These are held as Refs because a handler
 * may destroy or disable things between events. Key presses go a separate way, to the latest
 * enabled KeyButton of the wanted role.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Runtime.h"
#include "engine/input/InputState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyButton.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

namespace {

// Calls f on the component's handler interface if it is still there and enabled.
template <class I, class F> void Send(Component* target, F&& f) {
    // The cast may fail on a valid target: a component found through one interface need not
    // implement the next, such as a press target without a release handler. Then nothing is sent.
    if (target && !target->IsDestroyed() && target->IsActiveAndEnabled())
        if (I* handler = dynamic_cast<I*>(target)) f(*handler);
}

}  // namespace

EventSystem& EventSystem::Current() { return Runtime::Require().GetEventSystem(); }

void EventSystem::Register(Canvas& canvas) {
    // Removing first keeps the list free of duplicates and moves a canvas enabled again to the
    // end, which puts it on top among equal sorting orders.
    Unregister(canvas);
    _canvases.emplace_back(&canvas);
}

void EventSystem::Unregister(Canvas& canvas) {
    _canvases.erase(std::remove_if(_canvases.begin(), _canvases.end(),
                                   [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; }),
                    _canvases.end());
}

void EventSystem::Register(KeyButton& button) {
    // As with canvases, enabling again moves the button to the end, and PressLatest tries the end
    // first.
    Unregister(button);
    _keyButtons.emplace_back(&button);
}

void EventSystem::Unregister(KeyButton& button) {
    _keyButtons.erase(std::remove_if(_keyButtons.begin(), _keyButtons.end(),
                                     [&](const Ref<KeyButton>& b) { return !b || b.Get() == &button; }),
                      _keyButtons.end());
}

namespace {

bool PressLatest(std::vector<Ref<KeyButton>> buttons, KeyButton::Role role) {
    // A copy: the click may open or close panels and so change the list.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        KeyButton* key = it->Get();
        // Buttons that are disabled or not pressable are passed over in favour of older ones, but
        // the first that qualifies ends the search, whatever its Press returns.
        if (key && key->role == role && key->IsActiveAndEnabled() && key->Pressable()) return key->Press();
    }
    return false;
}

}  // namespace

bool EventSystem::Back() { return PressLatest(_keyButtons, KeyButton::Role::Back); }
bool EventSystem::PressMain() { return PressLatest(_keyButtons, KeyButton::Role::Main); }

int EventSystem::OpenBackTargets() const {
    int count = 0;
    for (const Ref<KeyButton>& ref : _keyButtons)
        if (const KeyButton* key = ref.Get();
            key && key->role == KeyButton::Role::Back && key->IsActiveAndEnabled())
            ++count;
    return count;
}

std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 screenPoint) {
    struct Layer {
        Canvas* canvas;
        int order;
    };
    std::vector<Layer> layers;
    for (const Ref<Canvas>& ref : _canvases) {
        Canvas* canvas = ref.Get();
        if (!canvas || !canvas->IsActiveAndEnabled()) continue;
        // A nested canvas without its own sorting is reached by the walk of the canvas above it;
        // listing it here too would report its graphics twice.
        if (canvas->IsRootCanvas() || canvas->overrideSorting)
            layers.push_back({canvas, canvas->EffectiveSortingOrder()});
    }
    // Sorted upwards and read backwards, with the stable sort keeping the order of enabling among
    // equals. Canvases A and B at order 0 and C at 1, enabled in that order, are visited as C, B,
    // A.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.order < b.order; });

    std::vector<Graphic*> hits;
    std::vector<Graphic*> layerHits;
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        SceneObject& root = layer->canvas->Owner();
        const Transform* parent = root.GetTransform().Parent();
        // A layer may start in the middle of a tree, so what Collect would have inherited on the
        // way down (group blocking, matrix, parent rectangle) is fetched from the parent here.
        bool blocks = parent ? CanvasGroup::BlocksRaycasts(parent->Owner()) : true;
        glm::mat4 parentToWorld = parent ? parent->LocalToWorldMatrix() : glm::mat4(1.0f);
        const RectTransform* rootRect = root.GetComponent<RectTransform>();
        UiRect parentRect = rootRect ? rootRect->ParentRect() : UiRect{};
        layerHits.clear();
        Collect(root, {screenPoint, layer->canvas, &layerHits}, blocks, parentRect, parentToWorld);
        // Collect lists graphics in drawing order, so reversing each layer puts its topmost
        // graphic first.
        hits.insert(hits.end(), layerHits.rbegin(), layerHits.rend());
    }
    return hits;
}

// Depth first, parents before children. The blocking flag is passed by value, so a group affects
// its own subtree and not its siblings. An early return drops the object together with everything
// below it.
void EventSystem::Collect(SceneObject& object, const Walk& walk, bool blocks, const UiRect& parentRect,
                          const glm::mat4& parentToWorld) const {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed() || !component->Enabled()) continue;
        if (auto* canvas = dynamic_cast<const Canvas*>(component.get()); canvas && canvas != walk.layer) {
            if (canvas->overrideSorting) return;  // a layer of its own
        } else if (auto* group = dynamic_cast<const CanvasGroup*>(component.get())) {
            // Folds the group into the inherited flag. With blocking off above, a group that
            // ignores its parents and blocks raycasts turns it on again; one that doesn't ignore
            // them leaves it off.
            blocks = (blocks || group->ignoreParentGroups) && group->blocksRaycasts;
        }
    }
    // A disabled nested canvas hides its tree.
    if (const Canvas* canvas = object.GetComponent<Canvas>();
        canvas && canvas != walk.layer && !canvas->Enabled())
        return;

    RectTransform* rect = object.GetComponent<RectTransform>();
    // Stays a default rectangle on an object without a RectTransform, and the children are then
    // laid out in that.
    UiRect own;
    if (rect) {
        rect->SyncIn(parentRect);
        own = rect->RectIn(parentRect);
    }
    const Transform& t = object.GetTransform();
    // Read from right to left: a point is scaled, then rotated, then moved, and last taken through
    // the parent's matrix. Passing the result down spares each object a climb to the root.
    glm::mat4 toWorld = parentToWorld * glm::translate(glm::mat4(1.0f), t.LocalPosition()) *
                        glm::mat4_cast(t.LocalRotation()) * glm::scale(glm::mat4(1.0f), t.LocalScale());

    // A mask clips hits as it clips drawing: a row scrolled out of its list takes no taps.
    if (rect && object.GetComponent<RectMask2D>()) {
        glm::vec2 local;
        if (!RectTransform::ScreenPointToLocalPoint(toWorld, walk.point, local) || !own.Contains(local))
            return;
    }
    if (blocks && rect) {
        // The point is tested once at most for each object, and only if it has a graphic that
        // takes hits; its other graphics share the answer.
        bool tested = false;
        bool inside = false;
        for (const auto& component : object.Components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (!graphic || graphic->IsDestroyed() || !graphic->Enabled() || !graphic->raycastTarget)
                continue;
            if (!tested) {
                glm::vec2 local;
                inside =
                    RectTransform::ScreenPointToLocalPoint(toWorld, walk.point, local) && own.Contains(local);
                tested = true;
            }
            if (inside) walk.hits->push_back(graphic);
        }
    }
    // Children come after the object's own graphics and in sibling order, so a later entry lies on
    // top. RaycastAll relies on this when it reverses the list.
    for (Transform* child : t.Children()) Collect(child->Owner(), walk, blocks, own, toWorld);
}

Graphic* EventSystem::Raycast(glm::vec2 screenPoint) {
    std::vector<Graphic*> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

SceneObject* EventSystem::HitObject(glm::vec2 screenPoint) {
    Graphic* graphic = Raycast(screenPoint);
    return graphic ? &graphic->Owner() : nullptr;
}

// Finds the pointer's entry or adds one. The reference points into the vector, so it holds only
// until a pointer is added or Reset clears the list; Up looks the entry up again once its handlers
// have run.
EventSystem::PointerState& EventSystem::State(int pointerId) {
    for (PointerState& s : _pointers)
        if (s.id == pointerId) return s;
    _pointers.push_back({});
    _pointers.back().id = pointerId;
    return _pointers.back();
}

PointerEventData EventSystem::MakeData(const PointerState& state, SceneObject* hit, glm::vec2 delta) const {
    PointerEventData data;
    data.pointerId = state.id;
    data.position = state.position;
    data.delta = delta;
    data.pressPosition = state.pressPosition;
    data.hit = hit;
    data.dragging = state.dragging;
    data.useDragThreshold = state.useDragThreshold;
    return data;
}

void EventSystem::Process(const InputState& input) {
    // Root canvases first follow the screen, so that positions written this frame land right.
    for (const Ref<Canvas>& ref : _canvases)
        if (Canvas* canvas = ref.Get()) canvas->ApplyLayout();
    for (const InputEvent& event : input.FramePointerEvents()) {
        switch (event.type) {
        case InputEvent::Type::PointerDown: Down(event); break;
        case InputEvent::Type::PointerMove: Move(event); break;
        case InputEvent::Type::PointerUp: Up(event, false); break;
        case InputEvent::Type::PointerCancel: Up(event, true); break;
        case InputEvent::Type::Scroll: Scroll(event); break;
        case InputEvent::Type::Key: break;
        }
    }
    if (input.KeyDown(Key::Escape)) Back();
    // One call for both keys: Enter and Space going down in the same frame press the button once.
    if (input.KeyDown(Key::Enter) || input.KeyDown(Key::Space)) PressMain();
}

void EventSystem::Down(const InputEvent& event) {
    PointerState& s = State(event.pointerId);
    glm::vec2 delta = event.position - s.position;
    s.position = s.pressPosition = event.position;
    s.pressed = true;
    s.dragging = false;
    // Each press starts with the threshold on. A press handler can turn it off in the event data,
    // which is read back below, and the first move then begins the drag.
    s.useDragThreshold = true;
    s.eligibleForClick = true;
    SceneObject* hit = HitObject(event.position);
    PointerEventData data = MakeData(s, hit, delta);
    Hover(s, hit, data);

    Component* down = FindHandler<IPointerDownHandler>(hit);
    Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // Handlers may have switched things off: look again rather than trust `hit`'s chain.
    SceneObject* still = data.hit.Get();
    // A press handler takes precedence over a click handler. Up clicks only if this same component
    // is also the nearest click handler at release, so a press handler that takes no clicks, lying
    // nearer than a clickable parent, keeps that parent from being clicked.
    s.press = down ? down : FindHandler<IPointerClickHandler>(still);
    // Looked up separately from the press, so a draggable parent can take over from a pressed
    // child once the pointer has travelled far enough.
    s.drag = FindHandler<IDragHandler>(still);
    s.useDragThreshold = data.useDragThreshold;
}

void EventSystem::Move(const InputEvent& event) {
    PointerState& s = State(event.pointerId);
    glm::vec2 delta = event.position - s.position;
    s.position = event.position;
    SceneObject* hit = HitObject(event.position);
    PointerEventData data = MakeData(s, hit, delta);
    Hover(s, hit, data);
    // Hover is followed without a press too; the rest needs a press that found a drag handler.
    if (!s.pressed || !s.drag) return;

    // The distance counts from the press, not from the last move. With a threshold of 10, a press
    // at (100, 100) moved to (106, 108) has gone exactly 10 and begins the drag.
    if (!s.dragging &&
        (!s.useDragThreshold || glm::distance(s.pressPosition, event.position) >= dragThreshold)) {
        s.dragging = data.dragging = true;
        Send<IBeginDragHandler>(s.drag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // Dragging something else than what was pressed takes the press away: no click follows.
        if (s.press && s.press != s.drag) {
            Send<IPointerUpHandler>(s.press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            s.press.Reset();
            s.eligibleForClick = false;
        }
    }
    // The move that begins a drag also sends the first OnDrag, whose delta covers that move alone
    // and not the whole way from the press. If press and drag are the same component, it keeps its
    // press and can still be clicked.
    if (s.dragging) Send<IDragHandler>(s.drag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Up(const InputEvent& event, bool canceled) {
    PointerState& s = State(event.pointerId);
    // A release or cancel without a press before it sends nothing.
    if (!s.pressed) return;
    glm::vec2 delta = event.position - s.position;
    s.position = event.position;
    // A cancel hits nothing and so never clicks, but the release and the end of a drag are still
    // sent, letting handlers drop their pressed or dragging state.
    SceneObject* hit = canceled ? nullptr : HitObject(event.position);
    PointerEventData data = MakeData(s, hit, delta);

    // Targets are copied and the state cleared before any handler runs, so whatever a handler does
    // to the pointer list, the rest of this release goes to the same components.
    Ref<Component> press = s.press;
    Ref<Component> drag = s.drag;
    bool dragging = s.dragging;
    bool eligible = s.eligibleForClick && !canceled;
    s.pressed = s.dragging = s.eligibleForClick = false;
    s.press.Reset();
    s.drag.Reset();

    Send<IPointerUpHandler>(press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The click handler is looked up after OnPointerUp has run, so a component that its own
    // release disabled gets no click.
    if (eligible && press && FindHandler<IPointerClickHandler>(data.hit.Get()) == press.Get())
        Send<IPointerClickHandler>(press.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (dragging) Send<IEndDragHandler>(drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    // A lifted finger hovers nothing.
    Hover(State(event.pointerId), nullptr, data);
}

void EventSystem::Scroll(const InputEvent& event) {
    SceneObject* hit = HitObject(event.position);
    PointerEventData data = MakeData(State(event.pointerId), hit, glm::vec2(0.0f));
    // The event's position goes into the data only; the pointer's stored position stays, so the
    // delta of its next move is unaffected by scrolling.
    data.position = event.position;
    data.scroll = event.scroll;
    Send<IScrollHandler>(FindHandler<IScrollHandler>(hit), [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::Hover(PointerState& state, SceneObject* hit, PointerEventData& data) {
    Component* target = FindHandler<IPointerEnterHandler>(hit);
    // Compares handlers, not the objects hit: moving between two graphics under one enter handler
    // sends neither exit nor enter.
    if (state.hover.Get() == target) return;
    Ref<Component> old = state.hover;
    // Stored before anything is sent, and the state is not touched after that, so the handlers
    // already find the new hover in place.
    state.hover = target;
    Send<IPointerExitHandler>(old.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    Send<IPointerEnterHandler>(target, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

}  // namespace eng
