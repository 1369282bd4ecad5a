/*
 * Turns a ragdoll bone's contact into a scored break. A contact must pass a chain of early
 * returns: the character's cooldown, its having left the start, the bone's own fall speed, the
 * closing speed and the layer it hit. What gets through pushes the ragdoll, announces the break
 * through NpcEventManager, plays its sound and restarts the cooldown.
 */
#include "game/npc/NpcBone.h"

#include "engine/core/Logger.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/SoundManager.h"
#include "game/levels/LayerManager.h"
#include "game/npc/NpcEventManager.h"
#include "game/npc/PvpNpcController.h"
#include "game/npc/UtilGame.h"

#include <cmath>
#include <glm/geometric.hpp>

void NpcBone::OnCreate() {
    _rigidbody = Owner().GetComponent<eng::Rigidbody>();
    if (!_rigidbody) eng::Logger::Error("NpcBone requires a Rigidbody component.");
    _npcController = Owner().GetComponentInParent<PvpNpcController>();
}

void NpcBone::OnCollisionEnter(const eng::Collision& collision) {
    PvpNpcController* npc = _npcController.Get();
    double now = eng::Time::time();
    // The time of the last break sits on the character, so a break by one bone holds back the
    // others too: after one at 10.0 s, the next can count from 12.5 s.
    if (npc && now - npc->LastBoneBrokenTime < collisionCooldown) return;
    // The jump's landing on its own ledge or pillar is no break.
    if (npc && !npc->HasLeftStart()) return;
    // The speed the bone hit with: after the step the solver has already stopped it.
    if (!_rigidbody || std::abs(_rigidbody->VelocityBeforeStep().y) <= kMinVerticalSpeed) return;
    if (glm::length(collision.relativeVelocity) <= kMinContactSpeed) return;
    if (!collision.sceneObject) return;
    const LayerManager* layers = LayerManager::I();
    if (!layers ||
        !UtilGame::IsInLayerMask(*collision.sceneObject, static_cast<int32_t>(layers->Enviroment().value)))
        return;

    // Each body gets the whole impulse, not a share of it; a bone without a character pushes only
    // itself and scores nothing.
    glm::vec3 impulse = collision.normal * -10.0f;
    if (npc) {
        for (const auto& body : npc->RagdollBodies)
            if (body) body->AddForce(impulse, eng::ForceMode::Impulse);
    } else {
        _rigidbody->AddForce(impulse, eng::ForceMode::Impulse);
    }
    eng::Logger::Info("Collision " + Owner().Name() + " detected with " + collision.sceneObject->Name());
    if (!npc) return;
    NpcEventManager::BoneBroken(*npc, boneType);
    if (SoundManager* sound = SoundManager::I()) sound->PlayOpponentBreak(boneType, GetTransform().Position());
    npc->LastBoneBrokenTime = static_cast<float>(now);
}
