#pragma once
// Marks a level object as a prop of a kind, with the settings its behaviour reads once it has one.
#include "engine/core/Component.h"
#include "game/levels/LevelScene.h"
#include "game/levels/PropParams.h"

class LevelProp : public eng::Component {
public:
    // Authored by the level builder.
    LevelPropKind kind = LevelPropKind::OilTank;
    PropParams params;
};
