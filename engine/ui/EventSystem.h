#pragma once
// Hit testing and pointer-event dispatch for the UI of one runtime. The runtime runs it every
// frame right after the input and time phases; it replays that frame's pointer events, in order,
// onto the canvases that are enabled.
//
// Hit testing, topmost first: canvases by sorting order (higher on top; equal orders by the order
// they were enabled, later on top), and inside a canvas later siblings over earlier ones and
// children over their parent. Inactive objects, disabled graphics, graphics with raycastTarget off
// and everything under a canvas group that does not block raycasts are skipped. The topmost graphic
// hit decides: the event goes to the nearest handler on its object or above it, and a graphic with
// no handler above it swallows the event (a panel's backdrop shields the screen below). A RectMask2D
// clips hits to its rectangle as it clips drawing. A wheel's scroll goes to the nearest scroll
// handler under the cursor.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/UiRect.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <vector>

namespace eng {

class Canvas;
class Graphic;
class KeyButton;
class InputState;
struct PointerEventData;

class EventSystem {
public:
    static constexpr float kDragThreshold = 10.0f;  // pixels a press must travel before a drag begins

    static EventSystem& Current();

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // The enabled canvases in the order they were enabled (entries may read as null).
    const std::vector<Ref<Canvas>>& Canvases() const { return _canvases; }
    void Register(KeyButton& button);
    void Unregister(KeyButton& button);

    // Back: presses the close button of the panel on top (Escape does this at every frame);
    // false when there is none to press.
    bool Back();
    // Presses the main button of the screen on top (Enter and Space).
    bool PressMain();
    // Panels shown with a back button, whether or not it can be pressed at this moment: the
    // browser keeps one history entry for each.
    int OpenBackTargets() const;

    // Lays out the root canvases, dispatches the pointer events of the frame, then the keys.
    void Process(const InputState& input);
    // Forgets presses, drags and hovers (nothing is sent).
    void Reset() { _pointers.clear(); }

    // Graphics under a screen point that take hits, topmost first.
    std::vector<Graphic*> RaycastAll(glm::vec2 screenPoint);
    Graphic* Raycast(glm::vec2 screenPoint);
    bool IsPointerOverUi(glm::vec2 screenPoint) { return Raycast(screenPoint) != nullptr; }

    // The first enabled component implementing I on `from` or its nearest parent that has one.
    template <class I> static Component* FindHandler(SceneObject* from) {
        for (Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->Parent())
            for (const auto& c : t->Owner().Components())
                if (!c->IsDestroyed() && c->IsActiveAndEnabled() && dynamic_cast<I*>(c.get())) return c.get();
        return nullptr;
    }

    float dragThreshold = kDragThreshold;

private:
    struct PointerState {
        int id = 0;
        bool pressed = false;
        bool dragging = false;
        bool useDragThreshold = true;
        bool eligibleForClick = false;
        glm::vec2 position{0.0f};
        glm::vec2 pressPosition{0.0f};
        Ref<Component> press;  // receives the release and the click
        Ref<Component> drag;
        Ref<Component> hover;
    };

    PointerState& State(int pointerId);
    SceneObject* HitObject(glm::vec2 screenPoint);
    PointerEventData MakeData(const PointerState& state, SceneObject* hit, glm::vec2 delta) const;
    void Down(const InputEvent& event);
    void Move(const InputEvent& event);
    void Up(const InputEvent& event, bool canceled);
    void Scroll(const InputEvent& event);
    void Hover(PointerState& state, SceneObject* hit, PointerEventData& data);
    struct Walk {
        glm::vec2 point;
        const Canvas* layer;
        std::vector<Graphic*>* hits;  // in drawing order
    };
    // Lays out one canvas tree from the top down and collects the graphics under the point.
    void Collect(SceneObject& object, const Walk& walk, bool blocks, const UiRect& parentRect,
                 const glm::mat4& parentToWorld) const;

    std::vector<Ref<Canvas>> _canvases;  // in the order they were enabled
    std::vector<PointerState> _pointers;
    std::vector<Ref<KeyButton>> _keyButtons;  // in the order they were enabled
};

}  // namespace eng
