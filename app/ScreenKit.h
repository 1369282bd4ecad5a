#pragma once
// Small helpers the screen builders assemble their widgets with. Positions are canvas units of the
// 1080x1920 portrait reference, measured from the anchor (the parent's centre unless given).
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace eng {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace eng

namespace ScreenKit {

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

}  // namespace ScreenKit
