/*
 * Looks for a missing name tag at creation, so that it is known by the time the start step shows
 * it.
 */
#include "game/npc/PvpNpcController.h"

#include "engine/core/SceneObject.h"
#include "game/npc/NameTag.h"

void PvpNpcController::OnCreate() {
    NpcController::OnCreate();
    if (nameTag) return;
    eng::Transform* parent = GetTransform().Parent();
    if (!parent) return;
    // The parent's children include this character, so a tag below it is found too; the first
    // match wins.
    for (eng::Transform* child : parent->Children())
        if (NameTag* tag = child->Owner().GetComponentInChildren<NameTag>(true)) {
            nameTag = tag;
            return;
        }
}

void PvpNpcController::OnStart() {
    NpcController::OnStart();
    if (nameTag) nameTag->Owner().SetActive(true);
}
