/*
 * Registers a joint with the runtime's physics world when enabled and withdraws it from that same
 * world when disabled.
 */
#include "engine/physics/Joint.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

bool Joint::IsConnected() const { return _connected; }

void Joint::OnEnable() {
    _physics = &Runtime::Require().GetPhysics();
    _physics->AddJoint(*this);
}

void Joint::OnDisable() {
    if (_physics) _physics->RemoveJoint(*this);
}

}  // namespace eng
