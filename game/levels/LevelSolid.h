#pragma once
// The shape of a level object as its file describes it; the physics and render code give the
// object its collider and mesh from this. The object's scale is the size, so a unit primitive
// scaled by the transform has the authored extent.
#include "engine/core/Component.h"
#include "game/levels/LevelScene.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>

class LevelSolid : public eng::Component {
public:
    // Authored by the level builder.
    LevelShape kind = LevelShape::Box;
    glm::vec3 size{1.0f};
    std::string material;  // palette name; empty when the colour was given as numbers
    glm::vec4 colour{1.0f};
    bool isTrigger = false;  // a volume that reports entries instead of colliding
};
