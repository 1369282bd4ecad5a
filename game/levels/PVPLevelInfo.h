/*
 * Pairs a level's ID with the reference to its scene.
 */
#pragma once
// One versus-mode level.
#include "game/levels/SceneReference.h"

#include <cstdint>

struct PVPLevelInfo {
    int32_t ID = 0;
    SceneReference Scene;
};
