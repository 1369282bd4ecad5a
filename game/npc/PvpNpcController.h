#pragma once
// A versus opponent: an NPC whose bones are scored, with its floating name tag.
#include "engine/core/Ref.h"
#include "game/npc/NpcController.h"

class NameTag;

class PvpNpcController : public NpcController {
public:
    eng::Ref<NameTag> nameTag;           // found beside the character when not authored
    float LastBoneBrokenTime = -999.0f;  // game time of the last bone counted

    void OnCreate() override;
    // Shows the name tag too.
    void OnStart() override;
};
