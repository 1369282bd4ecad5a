/*
 * Counts the dance time down by frame time and hands over to a fresh idle state once it is spent.
 */
#include "game/npc/NpcStateDance.h"

#include "engine/core/Time.h"
#include "game/npc/NpcController.h"
#include "game/npc/NpcData.h"
#include "game/npc/NpcStateIdle.h"

#include <memory>

void NpcStateDance::Enter(NpcController& npc) {
    timer = npc.GetData().danceDuration;
    npc.PlayAnimation(npc.GetData().GetRandomDanceAnim());
}

void NpcStateDance::Update(NpcController& npc) {
    timer -= eng::Time::deltaTime();
    // The transition stays the last step, since it puts another state in charge.
    if (timer <= 0.0f) npc.TransitionToState(std::make_unique<NpcStateIdle>());
}
