/*
 * Counts the scared time down by frame time and returns to a fresh idle state when it reaches
 * zero.
 */
#include "game/npc/NpcStateScared.h"

#include "engine/core/Time.h"
#include "game/npc/NpcController.h"
#include "game/npc/NpcData.h"
#include "game/npc/NpcStateIdle.h"

#include <memory>

void NpcStateScared::Enter(NpcController& npc) {
    npc.PlayAnimation(npc.GetData().GetRandomScaredAnim());
    timer = npc.GetData().scaredDuration;
}

// A duration of 0 or less ends the state on its first update.
void NpcStateScared::Update(NpcController& npc) {
    timer -= eng::Time::deltaTime();
    if (timer <= 0.0f) npc.TransitionToState(std::make_unique<NpcStateIdle>());
}
