#pragma once
// Brings a level prop to life: the behaviour, body and look its kind needs beyond its solid.
#include "game/levels/LevelScene.h"

namespace eng {
class SceneObject;
}

class LevelPropBuilder {
public:
    // `object` is the prop's solid, already sized, tagged and with its collider.
    static void Build(eng::SceneObject& object, const LevelPropData& data);
};
