#pragma once
// Cowers from the drop for a moment, then idles.
#include "game/npc/NpcState.h"

class NpcStateScared : public NpcState {
public:
    float timer = 0.0f;

    void Enter(NpcController& npc) override;
    void Update(NpcController& npc) override;
};
