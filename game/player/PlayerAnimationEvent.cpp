/*
 * Adds a FootStep listener to the animator with this component as its key and removes it by that
 * key on disable, so the captured this is not called while the component is off.
 */
#include "game/player/PlayerAnimationEvent.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "game/audio/SoundManager.h"

void PlayerAnimationEvent::OnEnable() {
    if (eng::Animator* animator = Owner().GetComponent<eng::Animator>())
        animator->AddEventListener("FootStep", this, [this] { FootStep(); });
}

void PlayerAnimationEvent::OnDisable() {
    if (eng::Animator* animator = Owner().GetComponent<eng::Animator>()) animator->RemoveEventListeners(this);
}

void PlayerAnimationEvent::FootStep() {
    if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_Foot_Step);
}
