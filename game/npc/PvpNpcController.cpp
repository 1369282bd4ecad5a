/*
 * Decides when a versus opponent's landings may start to count. While the character is animated,
 * each update records its height and the solid under it; once it is a ragdoll the record stands
 * still, and HasLeftStart compares the pelvis with it for NpcBone.
 */
#include "game/npc/PvpNpcController.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/levels/Layers.h"
#include "game/npc/NameTag.h"
#include "game/npc/NpcBone.h"

namespace {

eng::SceneObject* GroundBelow(const glm::vec3& point, float reach) {
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(point, glm::vec3(0.0f, -1.0f, 0.0f), reach, Layers::LevelSolids(), hit) ||
        !hit.collider)
        return nullptr;
    return &hit.collider->Owner();
}

}  // namespace

void PvpNpcController::OnCreate() {
    NpcController::OnCreate();
    for (NpcBone* bone : Owner().GetComponentsInChildren<NpcBone>(true))
        if (bone->boneType == TypeBone::Pelvic) _pelvis = &bone->GetTransform();
    if (nameTag) return;
    eng::Transform* parent = GetTransform().Parent();
    if (!parent) return;
    for (eng::Transform* child : parent->Children())
        if (NameTag* tag = child->Owner().GetComponentInChildren<NameTag>(true)) {
            nameTag = tag;
            return;
        }
}

void PvpNpcController::OnStart() {
    NpcController::OnStart();
    if (nameTag) nameTag->Owner().SetActive(true);
    NoteStart();
}

void PvpNpcController::OnUpdate() {
    NpcController::OnUpdate();
    // Runs after the base update, so a jump begun in that update already skips it and the last
    // standing record is kept.
    if (!IsRagdoll()) NoteStart();
}

void PvpNpcController::NoteStart() {
    _leftStart = false;
    // From a little above the feet, so ground it stands in counts too.
    glm::vec3 feet = GetTransform().Position();
    _startHeight = feet.y;
    // Starting 0.5 m up with a reach of 1.5 m, the ray finds ground down to 1 m below the feet.
    _startGround = GroundBelow(feet + glm::vec3(0.0f, 0.5f, 0.0f), 1.5f);
}

bool PvpNpcController::HasLeftStart() {
    if (_leftStart) return true;
    if (!IsRagdoll()) return false;
    eng::Transform* pelvis = _pelvis.Get();
    glm::vec3 at = pelvis ? pelvis->Position() : GetTransform().Position();
    eng::SceneObject* start = _startGround.Get();
    // Well below where it stood, or over something else (or nothing): it is on its way.
    _leftStart = at.y < _startHeight - kLeaveDrop || !start || GroundBelow(at, kLeaveDrop + 1.0f) != start;
    return _leftStart;
}
