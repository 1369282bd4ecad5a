#pragma once
// Reads and checks the looks of the levels (content/levels/looks.json): the sky materials a level
// names, and the palettes that recolour the shared materials for a group of levels. A bad file is
// reported in one line naming the file and the entry, e.g.
// "content/levels/looks.json: skies.yard_dusk.fog.end: must be greater than fog.start".
//
// Format (optional fields in brackets, with their defaults):
//   {"skies": {"<name>": {top, horizon, ground, [ambient: halfway between top and horizon],
//                         [sun: {colour, direction}: the built-in warm key light],
//                         [fog: {[colour: horizon], start, end}: 40 and 220 m]}, ...},
//    "palettes": {"<name>": {"<material>": colour, ...}, ...}}
// top, horizon, ground, ambient and the colours are three numbers from 0 to 1 (linear); the sun's
// direction points from the sun down into the scene; fog is linear from start to end metres. A
// palette gives shared material names ("concrete", "glass", ...) colours of its own, as three or
// four numbers from 0 to 1.
//
// A level names its sky, or a list of skies to pick one from at random ("sky"), and its palette
// ("palette"); Dress checks those names and applies them.
#include "engine/render/SkyMaterial.h"
#include "game/levels/LevelScene.h"

#include <glm/vec4.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>

class LevelLooks {
public:
    static constexpr const char* kFileName = "looks.json";

    std::map<std::string, std::shared_ptr<const eng::SkyMaterial>> skies;
    std::map<std::string, std::map<std::string, glm::vec4>> palettes;

    // Reads `levelsFolder`/looks.json; a folder without one has no looks.
    static std::optional<LevelLooks> Load(const std::string& levelsFolder, std::string& error);
    // `source` names the text in errors.
    static std::optional<LevelLooks> Parse(const std::string& text, const std::string& source,
                                           std::string& error);

    // Gives `level` the skies it names and recolours its solids and props by its palette. A name
    // with no entry here fails with an error naming `levelFile` and the field.
    bool Dress(LevelScene& level, const std::string& levelFile, std::string& error) const;
};
