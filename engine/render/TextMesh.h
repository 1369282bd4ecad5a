#pragma once
// A label standing in the world (door signs, name tags), laid out in its object's local x-y plane,
// centred on it; drawn with the UI's font and outline, hidden by the scene in front of it.
#include "engine/core/Component.h"

#include <glm/vec4.hpp>

#include <string>

namespace eng {

class TextMesh : public Component {
public:
    std::string text;
    glm::vec4 color{1};
    float characterSize = 1.0f;  // height of one character in metres, before the object's scale
};

}  // namespace eng
