#pragma once
// A clickable control. A click is a press and a release over this button, topmost both times,
// while it is interactable (its own flag and every canvas group above it). Its target graphic is
// tinted by state: disabled, pressed, highlighted (hovered) or normal.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

#include <functional>
#include <glm/vec4.hpp>

namespace eng {

class Graphic;

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    struct ColorBlock {
        glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
        glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
        glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
        glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1.0f;
    };

    // The click listeners, run in the order they were added.
    class ClickedEvent {
    public:
        void AddListener(std::function<void()> listener) { _event.Add(nullptr, std::move(listener)); }
        // A listener that can be taken off again by its key.
        void AddListener(const void* key, std::function<void()> listener) { _event.Add(key, std::move(listener)); }
        bool RemoveListener(const void* key) { return _event.Remove(key); }
        void RemoveAllListeners() { _event.Clear(); }
        void Invoke() { _event.Invoke(); }
        size_t ListenerCount() const { return _event.Count(); }

    private:
        Event<> _event;
    };

    bool interactable = true;
    Ref<Graphic> targetGraphic;  // the graphic on the button's own object when left empty
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    ClickedEvent onClick;

    // Its own flag and the canvas groups above it.
    bool IsInteractable() const;
    State CurrentState() const;

    // Takes the graphic on its own object as target if none was set.
    void OnCreate() override;
    void OnEnable() override;
    // Follows interactable changes made by anyone since the last frame.
    void OnLateUpdate() override;
    // Forgets press and hover and shows the normal colour.
    void OnDisable() override;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

private:
    void ApplyTint(State state);
    Graphic* Target();

    bool _pressed = false;
    bool _hovered = false;
};

}  // namespace eng
