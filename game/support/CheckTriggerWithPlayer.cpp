/*
 * Filters trigger entries by the player tag, then runs the action only if one is set.
 */
#include "game/support/CheckTriggerWithPlayer.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/levels/Tag.h"

void CheckTriggerWithPlayer::OnTriggerEnter(eng::Collider& other) {
    if (other.Owner().CompareTag(Tag::Player) && OnTriggerWithPlayer) OnTriggerWithPlayer();
}
