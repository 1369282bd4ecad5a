/*
 * Switches a rig between animated and physical and drives all its bodies together. OnCreate
 * gathers bodies, start positions and colliders once; a body's index is shared by _rigidbodies,
 * _originPoses and the two velocity stores, so entries of destroyed bodies are skipped, not
 * removed. Callers set the public flags, and OnFixedUpdate acts on them in each physics step.
 */
#include "game/player/RagdollControl.h"

#include "engine/anim/Animator.h"
#include "engine/core/Logger.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

#include <algorithm>

void RagdollControl::OnCreate() {
    if (eng::Transform* root = _rootIK.Get()) _rootRid = root->Owner().GetComponent<eng::Rigidbody>();
    _myAnim = Owner().GetComponent<eng::Animator>();
    for (eng::Rigidbody* body : Owner().GetComponentsInChildren<eng::Rigidbody>(true)) {
        if (_rigidbodies.size() == kMaxBodies) {
            eng::Logger::Warning(Owner().Name() + ": a rig holds at most 99 bodies");
            break;
        }
        _rigidbodies.emplace_back(body);
        _originPoses.push_back(body->GetTransform().LocalPosition());
    }
    for (eng::Collider* collider : Owner().GetComponentsInChildren<eng::Collider>(true))
        _colliders.emplace_back(collider);
    // Comes last, because it works on the lists filled above.
    SetActiveRagdoll(false);
}

void RagdollControl::SetActiveRagdoll(bool b) {
    _isRagdoll = b;
    for (auto& body : _rigidbodies) {
        if (!body) continue;
        body->isKinematic = !b;
        body->SetVelocity(glm::vec3(0.0f));
    }
    for (auto& collider : _colliders)
        if (collider) collider->SetEnabled(b);
    if (_isUseAnim && _myAnim) _myAnim->SetEnabled(!b);
    // Puts back local positions only; rotations are left as they are.
    if (!b) ResetPos();
}

// The mode argument is ignored: the push is applied as Force, in full to each body rather than
// shared among them.
void RagdollControl::AddForce(const glm::vec3& force, eng::ForceMode) {
    for (auto& body : _rigidbodies)
        if (body) body->AddForce(force, eng::ForceMode::Force);
}

void RagdollControl::SetVelocity(const glm::vec3& vel) {
    for (auto& body : _rigidbodies)
        if (body) body->SetVelocity(vel);
}

void RagdollControl::SetVelocityRoot(const glm::vec3& vel, float lerp) {
    eng::Rigidbody* root = _rootRid.Get();
    if (!root || !_rootIK) return;
    glm::vec3 v = root->Velocity();
    // A root that is not clearly falling is steered only with ground within 1 unit below it; at a
    // vertical speed of -3 no ray is cast.
    if (v.y >= -1.0f) {
        eng::RaycastHit hit;
        if (!eng::Physics::Raycast(_rootIK->Position(), glm::vec3(0, -1, 0), 1.0f, _layerCheck.value, hit))
            return;
    }
    float t = std::clamp(lerp, 0.0f, 1.0f);
    // Vertical speed is kept. From x 2 towards 8, a lerp of 0.5 gives 5.
    root->SetVelocity({v.x + t * (vel.x - v.x), v.y, v.z + t * (vel.z - v.z)});
}

void RagdollControl::DivideAngularVelocityRoot(float val) {
    if (eng::Rigidbody* root = _rootRid.Get()) root->SetAngularVelocity(root->AngularVelocity() / val);
}

void RagdollControl::SetGravity(bool b) {
    for (auto& body : _rigidbodies)
        if (body) body->useGravity = b;
}

void RagdollControl::ResetPos() {
    for (size_t i = 0; i < _rigidbodies.size(); ++i)
        if (_rigidbodies[i]) _rigidbodies[i]->GetTransform().SetLocalPosition(_originPoses[i]);
}

void RagdollControl::OnFixedUpdate() {
    if (IsForceToStop) {
        // The snapshot is taken once per hold, as dividing again in each step would keep shrinking
        // the speeds.
        if (!IsVelocitySlowDownwed) {
            for (size_t i = 0; i < _rigidbodies.size(); ++i) {
                if (!_rigidbodies[i]) continue;
                velocities[i] = _rigidbodies[i]->Velocity() / devideVelFactor;
                angularVelocities[i] = _rigidbodies[i]->AngularVelocity() / devideVelFactor;
            }
            IsVelocitySlowDownwed = true;
        }
        for (size_t i = 0; i < _rigidbodies.size(); ++i) {
            eng::Rigidbody* body = _rigidbodies[i].Get();
            if (!body) continue;
            body->useGravity = false;
            // Written again in each step, so contacts cannot build up speed during the hold.
            body->SetVelocity(velocities[i]);
            body->SetAngularVelocity(angularVelocities[i]);
        }
    }
    if (IsVelocityContinue) {
        for (size_t i = 0; i < _rigidbodies.size(); ++i) {
            eng::Rigidbody* body = _rigidbodies[i].Get();
            if (!body) continue;
            body->useGravity = false;
            // Multiplying undoes the earlier division: with a factor of 4, a speed of 20 was
            // stored as 5 and gives a force of 20.
            body->AddForce(devideVelFactor * velocities[i], eng::ForceMode::Force);
        }
    }
}
