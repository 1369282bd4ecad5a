/*
 * Counts the idle time down, then lets the edge test choose between looking down and walking.
 */
#include "game/npc/NpcStateIdle.h"

#include "engine/core/Time.h"
#include "game/npc/NpcController.h"
#include "game/npc/NpcData.h"
#include "game/npc/NpcStateLookDown.h"
#include "game/npc/NpcStateWalk.h"

#include <memory>

void NpcStateIdle::Enter(NpcController& npc) {
    const NpcData& data = npc.GetData();
    npc.PlayAnimation(data.GetRandomIdleAnim());
    timer = data.idleDuration;
}

void NpcStateIdle::Update(NpcController& npc) {
    timer -= eng::Time::deltaTime();
    if (timer > 0.0f) return;
    if (npc.IsNearEdge()) {
        npc.TransitionToState(std::make_unique<NpcStateLookDown>());
    } else {
        auto walk = std::make_unique<NpcStateWalk>();
        // Seconds between later redraws of the walking direction; the walk's own cooldown timer
        // starts at 0, so its first redraw does not wait.
        walk->directionCooldown = 0.5f;
        npc.TransitionToState(std::move(walk));
    }
}
