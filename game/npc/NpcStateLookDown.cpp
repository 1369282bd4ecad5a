/*
 * Waits out the look-down time, then makes a single draw that picks the next state.
 */
#include "game/npc/NpcStateLookDown.h"

#include "engine/core/Rng.h"
#include "engine/core/Time.h"
#include "game/npc/NpcController.h"
#include "game/npc/NpcData.h"
#include "game/npc/NpcStateDance.h"
#include "game/npc/NpcStateScared.h"

#include <memory>

void NpcStateLookDown::Enter(NpcController& npc) {
    npc.PlayAnimation(npc.GetData().GetRandomLookDownAnim());
    elapsed = 0.0f;
    reacting = true;
}

void NpcStateLookDown::Update(NpcController& npc) {
    if (!reacting) return;
    elapsed += eng::Time::deltaTime();
    if (elapsed < npc.GetData().lookDownDuration) return;
    // Cleared before the transition, so a further Update of this state cannot draw again.
    reacting = false;
    // 0.1 or less never dances, above 0.99 always does.
    float r = eng::Random::Range(0.1f, 0.99f);
    // With bravery 0.5 a draw of 0.3 dances and 0.7 cowers; for a uniform draw the chance to dance
    // is 0.4 / 0.89, about 45 percent.
    if (r < npc.GetData().bravery)
        npc.TransitionToState(std::make_unique<NpcStateDance>());
    else
        npc.TransitionToState(std::make_unique<NpcStateScared>());
}
