#pragma once
// Small helpers the screen builders assemble their widgets with. Positions are canvas units of the
// 1080x1920 portrait reference, measured from the anchor (the parent's centre unless given).
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng
class PanelBase;

namespace ScreenKit {

// The colours the screens share.
inline const glm::vec4 kGreen{0.18f, 0.72f, 0.35f, 1.0f};  // go: play, take
inline const glm::vec4 kBlue{0.20f, 0.45f, 0.85f, 1.0f};   // secondary actions
inline const glm::vec4 kGrey{0.30f, 0.32f, 0.36f, 1.0f};   // close, later

eng::SceneObject* Child(eng::SceneObject& parent, const std::string& name);
// Places `object` at `position` from `anchor` (0..1 of the parent), `size` units big.
eng::RectTransform& Place(eng::SceneObject& object, glm::vec2 size, glm::vec2 position,
                          glm::vec2 anchor = {0.5f, 0.5f});
eng::Image* FullScreenImage(eng::SceneObject& parent, const std::string& name, glm::vec4 color);
eng::Image* Box(eng::SceneObject& parent, const std::string& name, glm::vec2 size, glm::vec2 position,
                glm::vec4 color, glm::vec2 anchor = {0.5f, 0.5f});
eng::Text* Label(eng::SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
                 glm::vec2 size, glm::vec2 position, glm::vec2 anchor = {0.5f, 0.5f});
// A coloured button with a centred caption; `onClick` runs on every click.
eng::Button* LabelButton(eng::SceneObject& parent, const std::string& name, const std::string& caption,
                         glm::vec2 size, glm::vec2 position, glm::vec4 color, std::function<void()> onClick,
                         glm::vec2 anchor = {0.5f, 0.5f});

// A full-screen panel of type T, hidden until the round flow shows it.
template <class T> T* Panel(eng::SceneObject& root, const char* name) {
    eng::SceneObject* object = Child(root, name);
    eng::RectTransform::Of(*object).FillParent();
    object->SetActive(false);
    return object->AddComponent<T>();
}

// Makes `element` pop in and out with its panel.
void PopIn(PanelBase& panel, eng::SceneObject& element);

}  // namespace ScreenKit
