#pragma once
// Marks a level scene and where the player's character starts in it. The spawn point's height is
// the top of the distance meter; the level's ground is at height 0.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class GameLevel : public eng::Component {
public:
    // Null once the spawn point's object is gone.
    eng::Transform* SpawnPoint() const { return _spawnPoint.Get(); }
    // Set by the level builder.
    void SetSpawnPoint(eng::Transform* spawnPoint) { _spawnPoint = spawnPoint; }

private:
    eng::Ref<eng::Transform> _spawnPoint;
};
