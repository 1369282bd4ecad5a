#pragma once
// Every level of the game, loaded and checked at start-up: the catalogue and each level file it
// references, with the catalogue's level types matched against the files (a bonus entry must name
// a bonus level, a normal or versus entry a falling one).
#include "game/levels/LevelCatalogue.h"
#include "game/levels/LevelScene.h"

#include <optional>
#include <string>
#include <vector>

namespace eng {
class SceneManager;
}

class LevelLibrary {
public:
    LevelCatalogue catalogue;
    std::vector<LevelScene> levels;  // each referenced level once, in order of first reference

    // Reads `levelsFolder` (content/levels); on the first bad file returns none with a one-line error.
    static std::optional<LevelLibrary> Load(const std::string& levelsFolder, std::string& error);

    const LevelScene* Find(const std::string& name) const;
    // Adds every level to the build list under its name; names already listed are left alone.
    void RegisterScenes(eng::SceneManager& scenes) const;
};
