#pragma once
// Reads and checks one level file. A bad file is reported in one line naming the file, the entry and
// the field, e.g. "content/levels/level_03.json: geometry[5].size: expected three positive numbers".
//
// Format (optional fields in brackets, with their defaults):
//   name        the scene's name, equal to the file's name without ".json"
//   type        "Normal" (a falling level) or "Bonus"
//   spawn       {position, [rotation]}: where the character stands before the round
//   [sky]       a sky's name, or a list of them to pick one from at random when the level loads;
//               none gives the built-in sky (the skies are in looks.json, LevelLooks)
//   [palette]   a palette's name in looks.json: its colours replace the shared materials' colours
//   geometry    [solid, ...], at least one: {[name], shape, position, [rotation 0,0,0], size,
//               [layer "Enviroment"], [tag "Untagged"], [colour "concrete"], [castShadows true]}
//   [props]     [prop, ...]: a solid with a kind and its settings: {[name], kind, [shape], position,
//               [rotation], size, [layer], [tag], [colour], [castShadows], [params {}]}; shape, layer, tag
//               and colour default by kind (an "OilTank" is a red cylinder tagged "OilTank", ...)
//   finalPlane  {position, size}: the bottom trigger box; required on normal levels, which must
//               spawn above it
//   doors       bonus levels only, at least one: {[name], type ("Multiple", "Divide", "Add",
//               "Subtract"), value, position, [rotation], size}
//   finish      bonus levels only, required: {position, size}
//   [npcs]      falling levels only: the characters standing by (see LevelNpcReader)
// shape is "box", "cylinder", "capsule", "sphere", "ramp" or "disc"; colour a palette name or [r, g, b(, a)]
// from 0 to 1; layer a game layer's name. The tags of the final plane, the doors, the finish and the
// characters are kept for those and refused on solids and props.
#include "game/levels/LevelScene.h"

#include <optional>
#include <string>

class LevelSceneReader {
public:
    // `source` names the text in errors; its file name (without folder and ".json") must be the
    // level's name.
    static std::optional<LevelScene> Parse(const std::string& text, const std::string& source,
                                           std::string& error);
};
