#pragma once
// One level of a catalogue group: its place in the group, whether it is a bonus level, its scene.
#include "game/flow/GameTypes.h"
#include "game/levels/SceneReference.h"

#include <cstdint>

struct LevelInfo {
    int32_t ID = 0;
    ::TypeLevel TypeLevel = ::TypeLevel::Normal;
    SceneReference Scene;
};
