#pragma once
// Reads the NPC kinds (content/npcs.json), each a named set of NpcData settings; fields left out keep
// the defaults of a new kind:
//   {"kinds": [{"name", [bravery], [jumpForce], [idleDuration], [lookDownDuration], [scaredDuration],
//               [walkDuration], [danceDuration], [walkSpeed], [idleAnims], [lookDownAnims], [fallAnims],
//               [scaredAnims], [walkAnims], [danceAnims], [screamingSound]}, ...]}
// Animation lists name the NPC animator's triggers; a bad file is reported in one line naming the
// entry, e.g. "content/npcs.json: kinds[2].bravery: expected a number from 0 to 1".
#include "game/npc/NpcData.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NpcCatalogue {
public:
    using Kinds = std::vector<std::shared_ptr<const NpcData>>;

    static std::optional<Kinds> Load(const std::string& path, std::string& error);
    static std::optional<Kinds> Parse(const std::string& text, const std::string& source, std::string& error);
};
