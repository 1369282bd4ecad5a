#pragma once
// Reads a level file's optional "npcs" list: the characters standing by, each
//   {[name "Npc <i>"], [kind "NpcData"], [skin "Man"], position, [rotation 0,0,0], [versus false]}
// position is where its feet stand, kind names an NPC kind of content/npcs.json, skin a skin's name,
// versus makes it a scored opponent with a name tag.
#include "game/levels/LevelJson.h"
#include "game/levels/LevelScene.h"

#include <vector>

class LevelNpcReader {
public:
    // Throws LevelJson::Error naming the entry and field.
    static std::vector<LevelNpcData> Read(const LevelJson::Json& level);
};
