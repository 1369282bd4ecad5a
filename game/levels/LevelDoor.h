#pragma once
// An arithmetic door of a bonus level as authored: the operation and its operand. The door's
// trigger volume is its child tagged "DoorBonus".
#include "engine/core/Component.h"
#include "game/flow/GameTypes.h"

#include <glm/vec3.hpp>

#include <cstdint>

class LevelDoor : public eng::Component {
public:
    // Authored by the level builder.
    ::TypeBonus typeBonus = ::TypeBonus::Add;
    int32_t value = 0;
    glm::vec3 size{1.0f};
};
