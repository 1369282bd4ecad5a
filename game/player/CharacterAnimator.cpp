/*
 * Passes a trigger to the authored Animator, ignored when none is set.
 */
#include "game/player/CharacterAnimator.h"

#include "engine/anim/Animator.h"

void CharacterAnimator::SetTrigger(const std::string& trigger) {
    if (_animator) _animator->SetTrigger(trigger);
}
