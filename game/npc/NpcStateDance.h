#pragma once
// Dances at the edge for a while, then idles.
#include "game/npc/NpcState.h"

class NpcStateDance : public NpcState {
public:
    float timer = 0.0f;

    void Enter(NpcController& npc) override;
    void Update(NpcController& npc) override;
};
