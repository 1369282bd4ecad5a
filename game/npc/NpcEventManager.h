#pragma once
// The static hub a versus character's bones announce their breaks on.
#include "engine/core/Event.h"
#include "game/flow/GameTypes.h"

class NpcController;

class NpcEventManager {
public:
    inline static eng::Event<NpcController&, TypeBone> OnNpcBoneBroken;

    // Logs the break, then tells every listener.
    static void BoneBroken(NpcController& npc, TypeBone bone);
};
