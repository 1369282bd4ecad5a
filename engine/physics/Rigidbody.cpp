/*
 * Fronts a Bullet rigid body for game code. While a Bullet body exists the velocity getters read
 * it; otherwise they return the kept fields, which the setters write in either case. Forces reach
 * Bullet only when the body is dynamic, and without one they go into the kept velocity or the
 * pending force. Enabling and disabling flip the active flag and have the physics world refresh
 * the owner.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {

// Null when there is no physics body, no Bullet body in it, or the body is not dynamic, so callers
// need one check before pushing motion into Bullet.
btRigidBody* Simulated(PhysicsBody* body) {
    return body && body->body && body->Dynamic() ? body->body.get() : nullptr;
}

}  // namespace

glm::vec3 Rigidbody::Velocity() const {
    return _body && _body->body ? ToGlm(_body->body->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    _velocity = velocity;
    if (btRigidBody* b = Simulated(_body)) {
        b->setLinearVelocity(ToBt(velocity));
        // Bullet puts resting bodies to sleep, and a sleeping one would not move with its new
        // velocity until woken.
        b->activate(true);
    }
}

glm::vec3 Rigidbody::VelocityBeforeStep() const { return _body ? _body->velocityBefore : _velocity; }

glm::vec3 Rigidbody::AngularVelocity() const {
    return _body && _body->body ? ToGlm(_body->body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    _angularVelocity = velocity;
    if (btRigidBody* b = Simulated(_body)) {
        b->setAngularVelocity(ToBt(velocity));
        b->activate(true);
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    btRigidBody* b = Simulated(_body);
    if (!b) {
        // Without a body the instant modes change the kept velocity and the others wait for the
        // first step of the body.
        if (mode == ForceMode::VelocityChange) _velocity += force;
        // The mass check avoids dividing by zero; an impulse of 10 on mass 2 adds 5 to the
        // velocity.
        if (mode == ForceMode::Impulse && mass > 0.0f) _velocity += force / mass;
        // A kinematic body ignores forces; one switched to dynamic this frame keeps them.
        if (mode == ForceMode::Force && !isKinematic) _pendingForce += force;
        if (mode == ForceMode::Acceleration && !isKinematic) _pendingForce += force * mass;
        return;
    }
    btVector3 f = ToBt(force);
    switch (mode) {
    case ForceMode::Force: b->applyCentralForce(f); break;
    // Dividing by the inverse mass multiplies by the mass: at mass 4 an acceleration of 3 becomes
    // 3 / 0.25 = 12.
    case ForceMode::Acceleration: b->applyCentralForce(f / b->getInvMass()); break;
    case ForceMode::Impulse: b->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange:
        // The velocity is written directly, so the linear factor is applied by hand; an axis with
        // factor 0 gains nothing.
        b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor());
        break;
    }
    b->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    btRigidBody* b = Simulated(_body);
    if (!b) {
        if (mode == ForceMode::VelocityChange) _angularVelocity += torque;
        return;
    }
    btVector3 t = ToBt(torque);
    // Inverting the inverse inertia gives the world-space inertia, which turns an angular
    // acceleration into the torque that causes it.
    btVector3 inertiaTimes = b->getInvInertiaTensorWorld().inverse() * t;
    switch (mode) {
    case ForceMode::Force: b->applyTorque(t); break;
    case ForceMode::Acceleration: b->applyTorque(inertiaTimes); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange:
        b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
        break;
    }
    b->activate(true);
}

void Rigidbody::OnEnable() {
    // Set before the refresh, so the world finds the new state when it looks at the object.
    _active = true;
    _physics = &Runtime::Require().GetPhysics();
    _physics->RefreshObject(Owner());
}

void Rigidbody::OnDisable() {
    _active = false;
    // The world pointer is null until the first enable, and then there is nothing to refresh.
    if (_physics) _physics->RefreshObject(Owner());
}

}  // namespace eng
