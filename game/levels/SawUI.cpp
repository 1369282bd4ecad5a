/*
 * Spins the object about its local z axis and pushes a touching ragdoll along the tangent around
 * world z. OnCollisionEnter() picks the ragdoll, and OnCollisionStay() pushes it while the contact
 * lasts.
 */
#include "game/levels/SawUI.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/RagdollControl.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

void SawUI::OnUpdate() {
    eng::Transform& t = GetTransform();
    float angle = glm::radians(rotationSpeed * eng::Time::deltaTime());
    t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(angle, glm::vec3(0, 0, 1)));
}

void SawUI::OnCollisionEnter(const eng::Collision& collision) {
    targetRagdoll =
        collision.sceneObject ? collision.sceneObject->GetComponentInParent<RagdollControl>() : nullptr;
}

void SawUI::OnCollisionStay(const eng::Collision& collision) {
    RagdollControl* ragdoll = targetRagdoll.Get();
    if (!ragdoll || !collision.rigidbody || collision.rigidbody->isKinematic) return;
    glm::vec3 r = collision.point - GetTransform().Position();
    // A quarter turn of the arm about z: a contact at (2, 0, 0) from the centre gives (0, 2, 0),
    // then (0, 1, 0).
    glm::vec3 d = glm::cross(glm::vec3(0, 0, 1), r);
    float length = glm::length(d);
    // A contact on the axis has no tangent and gets zero force instead of a division by zero.
    d = length > 1e-5f ? d / length : glm::vec3(0.0f);
    ragdoll->AddForce(d * pushForce, eng::ForceMode::Force);
}
