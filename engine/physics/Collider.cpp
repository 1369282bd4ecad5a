/*
 * Enters the collider into the runtime's physics world on enable and remembers that world, so
 * disabling leaves the same one without asking Runtime.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

Rigidbody* Collider::AttachedRigidbody() const { return _body ? _body->rigidbody : nullptr; }

void Collider::OnEnable() {
    _physics = &Runtime::Require().GetPhysics();
    _physics->AddCollider(*this);
}

void Collider::OnDisable() {
    if (_physics) _physics->RemoveCollider(*this);
}

}  // namespace eng
