/*
 * Caches the object's animator on creation; without one, Bounce() does nothing.
 */
#include "game/levels/SpringMattress.h"

#include "engine/core/SceneObject.h"

void SpringMattress::OnCreate() { _animator = Owner().GetComponent<eng::Animator>(); }

void SpringMattress::Bounce() {
    if (_animator) _animator->SetTrigger("Jump");
}
