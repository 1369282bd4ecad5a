#pragma once
// Reads and checks the level catalogue (content/levels/catalogue.json): the groups of five levels
// in playing order, the versus levels and the layers that count as the environment. A bad file is
// reported in one line naming the file and the field, e.g.
// "content/levels/catalogue.json: groups[1].levels[4].type: the last level of a group must be Bonus".
//
// Format:
//   {"enviroment": ["Enviroment", ...],                     layer names
//    "groups": [{"id": 0, "icon": "<sprite>",
//                "levels": [{"id": 0, "type": "Normal", "scene": "<level file name>"}, ...]}, ...],
//    "versus": [{"id": 0, "scene": "<level file name>"}, ...]}
// A scene named "level_01" is the level file "level_01.json" beside the catalogue.
#include "game/levels/LayerMask.h"
#include "game/levels/LevelGroupInfo.h"
#include "game/levels/PVPLevelInfo.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class LevelCatalogue {
public:
    static constexpr const char* kFileName = "catalogue.json";

    std::vector<LevelGroupInfo> groups;
    std::vector<PVPLevelInfo> versus;
    LayerMask enviroment;

    // Reads `levelsFolder`/catalogue.json; referenced scenes must have their file in the same folder.
    static std::optional<LevelCatalogue> Load(const std::string& levelsFolder, std::string& error);
    // `source` names the text in errors; `sceneExists` tells whether a scene name has its level file.
    static std::optional<LevelCatalogue> Parse(const std::string& text, const std::string& source,
                                               const std::function<bool(const std::string&)>& sceneExists,
                                               std::string& error);
    // The level file of a scene name.
    static std::string LevelFile(const std::string& levelsFolder, const std::string& sceneName);
};
