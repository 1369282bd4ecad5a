#pragma once
// Peers over the edge, then dances if the bravery draw allows it, or cowers.
#include "game/npc/NpcState.h"

class NpcStateLookDown : public NpcState {
public:
    float elapsed = 0.0f;
    bool reacting = false;

    void Enter(NpcController& npc) override;
    void Update(NpcController& npc) override;
};
