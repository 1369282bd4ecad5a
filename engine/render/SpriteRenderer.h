#pragma once
// A sprite standing in the world: a quad centred on its object, turned to face the camera, drawn
// over the lit scene with its depth. The sprite is a name of the UI sprite registry.
#include "engine/core/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace eng {

class SpriteRenderer : public Component {
public:
    std::string sprite;  // empty draws nothing
    glm::vec4 color{1.0f};
    glm::vec2 size{1.0f};  // metres, before the object's scale
};

}  // namespace eng
