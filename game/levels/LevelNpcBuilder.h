#pragma once
// Builds a level's characters from its "npcs" list, each on the shared humanoid rig in its own skin
// with the NPC animator:
//   Npcs/<name>               where the feet stand, turned the way it faces
//     <name>                 NpcController (PvpNpcController with an NpcBone per bone when versus)
//       Model                the rig
//     NameTag/Label          versus only: the floating name, following the pelvis
// A level with versus opponents also gets the NpcScoreTracker on `root`.
#include "game/levels/LevelScene.h"

namespace eng {
class SceneObject;
}

class LevelNpcBuilder {
public:
    // The kinds come from the run's assets by name; an unknown one plays with the default kind.
    static void Build(eng::SceneObject& root, const LevelScene& level);
};
