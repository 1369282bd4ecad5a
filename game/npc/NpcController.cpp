/*
 * Runs an NPC as a state machine over a rig that is either animated or a ragdoll. OnCreate()
 * collects the bodies, colliders and animator that the two ragdoll switches work on; OnStart()
 * then puts the character in idle, and OnUpdate() drives the current state. The player's jump
 * event leads through OnPush() to the jump state, and disabling the component brings it back to
 * idle.
 */
#include "game/npc/NpcController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Logger.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/EventManager.h"
#include "game/npc/NpcData.h"
#include "game/npc/NpcStateIdle.h"
#include "game/npc/NpcStateJump.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <typeinfo>

void NpcController::OnCreate() {
    for (eng::Rigidbody* body : Owner().GetComponentsInChildren<eng::Rigidbody>(true)) {
        RagdollBodies.emplace_back(body);
        // Kept index for index with RagdollBodies, as DisableRagdoll() pairs the two lists; change
        // both together.
        _restPoses.push_back({body->GetTransform().LocalPosition(), body->GetTransform().LocalRotation()});
    }
    for (eng::Collider* collider : Owner().GetComponentsInChildren<eng::Collider>(true))
        _colliders.emplace_back(collider);
    animator = Owner().GetComponentInChildren<eng::Animator>(true);
}

void NpcController::OnEnable() {
    // The callback captures this, so OnDisable() must remove it under the same key.
    EventManager::OnPlayerJumped.Add(this, [this] { OnPush(); });
}

void NpcController::OnStart() {
    DisableRagdoll();
    TransitionToState(std::make_unique<NpcStateIdle>());
    ShowSkin();
}

void NpcController::OnUpdate() {
    if (currentState) currentState->Update(*this);
    // The update has returned, so a state replaced during it can now be destroyed.
    _retired.reset();
}

void NpcController::OnDisable() {
    EventManager::OnPlayerJumped.Remove(this);
    DisableRagdoll();
    TransitionToState(std::make_unique<NpcStateIdle>());
}

// The old state exits and the new one becomes current before it enters, so Enter() already finds
// itself in currentState. A null state, or one of the running kind, is dropped with neither Exit()
// nor Enter() called.
void NpcController::TransitionToState(std::unique_ptr<NpcState> newState) {
    if (!newState) return;
    if (currentState) {
        const NpcState& running = *currentState;
        const NpcState& next = *newState;
        if (typeid(running) == typeid(next)) return;
    }
    if (currentState) currentState->Exit(*this);
    // The old state may be the caller: it lives until the frame's update is over.
    _retired = std::move(currentState);
    currentState = std::move(newState);
    currentState->Enter(*this);
}

void NpcController::PlayAnimation(const std::string& triggerName) {
    if (triggerName.empty()) {
        eng::Logger::Error("No animation trigger provided.");
        return;
    }
    if (animator) animator->SetTrigger(triggerName);
}

void NpcController::EnableRagdoll() {
    _isRagdoll = true;
    if (animator) animator->SetEnabled(false);
    for (auto& body : RagdollBodies)
        if (body) body->isKinematic = false;
    for (auto& collider : _colliders)
        if (collider) collider->SetEnabled(true);
}

void NpcController::DisableRagdoll() {
    _isRagdoll = false;
    if (animator) animator->SetEnabled(true);
    for (size_t i = 0; i < RagdollBodies.size(); ++i) {
        eng::Rigidbody* body = RagdollBodies[i].Get();
        // Lost bodies are skipped, not erased, which keeps i valid for _restPoses.
        if (!body) continue;
        body->isKinematic = true;
        // Clears the motion left from a fall, so it does not carry over into the next
        // EnableRagdoll().
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
        // Back in one piece where the character stands.
        body->GetTransform().SetLocalPosition(_restPoses[i].position);
        body->GetTransform().SetLocalRotation(_restPoses[i].rotation);
    }
    for (auto& collider : _colliders)
        if (collider) collider->SetEnabled(false);
}

bool NpcController::IsNearEdge() const {
    glm::vec3 origin = GetTransform().Position() + GetTransform().Forward() * 0.5f;
    eng::RaycastHit hit;
    return !eng::Physics::Raycast(origin, glm::vec3(0.0f, -1.0f, 0.0f), kGroundRay, eng::Physics::AllLayers,
                                  hit);
}

bool NpcController::HasGroundAt(const glm::vec3& position) const {
    eng::RaycastHit hit;
    // The ray starts 0.1 above the point and runs 0.3 down, so it finds ground from 0.1 above to
    // 0.2 below.
    return eng::Physics::Raycast(position + glm::vec3(0.0f, 0.1f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), 0.3f,
                                 eng::Physics::AllLayers, hit);
}

void NpcController::OnPush() { TransitionToState(std::make_unique<NpcStateJump>()); }

void NpcController::TurnTowards(const glm::vec3& direction) {
    if (glm::length(direction) < 1e-5f) return;
    // quatLookAt points the -z axis along its argument, so the negation makes +z face `direction`.
    glm::quat look = glm::quatLookAt(-glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f));
    // Covers a share of the remaining turn: 0.1 of it in a 0.02 s frame. The cap keeps frames
    // longer than 0.2 s from overshooting.
    GetTransform().SetRotation(
        glm::slerp(GetTransform().Rotation(), look, std::min(eng::Time::deltaTime() * 5.0f, 1.0f)));
}

const NpcData& NpcController::GetData() const {
    static const NpcData kDefaults;
    return Data ? *Data : kDefaults;
}
