#pragma once
// Stands for a while, then looks down if at an edge, or walks off toward one.
#include "game/npc/NpcState.h"

class NpcStateIdle : public NpcState {
public:
    float timer = 0.0f;

    void Enter(NpcController& npc) override;
    void Update(NpcController& npc) override;
};
