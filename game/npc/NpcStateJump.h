#pragma once
// Jumps after the player: a ragdoll from now on, flung up and forward, screaming.
#include "game/npc/NpcState.h"

class NpcStateJump : public NpcState {
public:
    void Enter(NpcController& npc) override;
    void Update(NpcController&) override {}
};
