#pragma once
// Reads level files and builds a level scene from one:
//   <level name>            root, with GameLevel
//     SpawnPoint            where the character starts
//     Geometry/<solid>...   every solid: LevelSolid, name, tag, layer, pose, scale = size
//     Props/<prop>...       every prop: LevelSolid and LevelProp
//     FinalPlane            trigger box tagged "FinalPlane" on the trigger layer
//     Doors/<door>          LevelDoor; child "Trigger", a trigger box tagged "DoorBonus"
//     Finish                trigger box tagged "FinishEnteredTrigger"
// Every pose is in world space (the groups sit at the origin).
#include "engine/core/SceneManager.h"
#include "game/levels/LevelScene.h"

#include <optional>
#include <string>

namespace eng {
class Scene;
class SceneObject;
}  // namespace eng

class LevelSceneBuilder {
public:
    static std::optional<LevelScene> Load(const std::string& path, std::string& error);
    // `source` names the text in errors and gives the level's expected name.
    static std::optional<LevelScene> Parse(const std::string& text, const std::string& source,
                                           std::string& error);

    // Creates the level's objects in `scene`; returns the root.
    static eng::SceneObject* Build(eng::Scene& scene, const LevelScene& level);
    // The build-list entry for the level: the scene loader loads it by the level's name.
    static eng::SceneBuilder MakeSceneBuilder(LevelScene level);
};
