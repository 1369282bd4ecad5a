#pragma once
// Pieces the meta-game screens (shop, spin, daily reward, best deal) share, built on ScreenKit: the
// dark backdrop with its card and header ribbon, and an icon.
#include "app/ScreenKit.h"

#include <string>


namespace MetaScreenKit {

// The 60 % backdrop and a light card of `size` with a ribbon carrying `title`; returns the card.
eng::SceneObject& Card(PanelBase& panel, const std::string& title, glm::vec2 size, glm::vec2 position,
                       glm::vec4 ribbon);
// A picture that lets presses through.
eng::Image* Icon(eng::SceneObject& parent, const std::string& name, const std::string& sprite, glm::vec2 size,
                 glm::vec2 position, glm::vec4 color = {1, 1, 1, 1});

}  // namespace MetaScreenKit
