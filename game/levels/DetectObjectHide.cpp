/*
 * Switches the remembered prop back on, casts one ray to the target and switches off the first
 * thing hit if it carries the tag. _currentHide links one frame to the next and holds a single
 * prop. In a bonus level, or without a controller or an active target, the update ends before the
 * restore and changes nothing.
 */
#include "game/levels/DetectObjectHide.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/flow/GamePlayController.h"
#include "game/levels/Tag.h"

#include <glm/geometric.hpp>

void DetectObjectHide::OnLateUpdate() {
    GamePlayController* controller = GamePlayController::I();
    if (!controller || controller->LevelInfo().TypeLevel == TypeLevel::Bonus) return;
    eng::Transform* target = _target.Get();
    if (!target || !target->Owner().ActiveInHierarchy()) return;

    // A prop that still blocks the view is switched off again below, within this frame, so it never
    // shows.
    if (eng::SceneObject* hidden = _currentHide.Get()) hidden->SetActive(true);
    // Cleared before the exits below, so a clear view leaves no prop remembered.
    _currentHide = nullptr;

    _ray.origin = GetTransform().Position();
    glm::vec3 toTarget = target->Position() - _ray.origin;
    float distance = glm::length(toTarget);
    if (distance <= 0.0f) return;
    _ray.direction = toTarget / distance;
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(_ray.origin, _ray.direction, distance, _layerCheck.value, hit)) return;
    eng::SceneObject& blocker = hit.collider->Owner();
    // An untagged first hit ends the search, even with a hideable prop behind it.
    if (!blocker.CompareTag(Tag::HideObject)) return;
    blocker.SetActive(false);
    _currentHide = &blocker;
}
