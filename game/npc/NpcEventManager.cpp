/*
 * Logs a broken bone and passes it on through a static event, so listeners need no reference to
 * the character.
 */
#include "game/npc/NpcEventManager.h"

#include "engine/core/Logger.h"
#include "engine/core/SceneObject.h"
#include "game/npc/NpcController.h"
#include "game/support/FormatText.h"

void NpcEventManager::BoneBroken(NpcController& npc, TypeBone bone) {
    eng::Logger::Info(FormatText("[EVENT] NPC {0} broke bone: {1}", npc.Owner().Name(), ToString(bone)));
    OnNpcBoneBroken.Invoke(npc, bone);
}
