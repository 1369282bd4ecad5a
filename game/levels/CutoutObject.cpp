/*
 * Each late update casts a ray from this object to the target and writes the target's screen
 * place, with the hole's size and falloff, into the materials of the renderers it hits. OnCreate
 * has to find the camera first; without camera or target nothing is written. CameraSight calls
 * HoleCentre too and compares the result with the stored "_CutoutPos", so both sides depend on the
 * one formula.
 */
#include "game/levels/CutoutObject.h"

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

void CutoutObject::OnCreate() {
    mainCamera = Owner().GetComponent<eng::Camera>();
    _hits.reserve(8);
}

glm::vec2 CutoutObject::HoleCentre(const eng::Camera& camera, const glm::vec3& world) {
    glm::vec3 viewport = camera.WorldToViewportPoint(world);
    // At 1920 by 1080 the aspect is about 1.78, so viewport (0.5, 0.5) becomes (0.5, 0.28). A
    // height of 0 falls back to 1 instead of dividing by zero.
    float aspect = eng::Screen::height() > 0
                       ? static_cast<float>(eng::Screen::width()) / static_cast<float>(eng::Screen::height())
                       : 1.0f;
    return {viewport.x, viewport.y / aspect};
}

void CutoutObject::OnLateUpdate() {
    eng::Transform* target = targetObject.Get();
    eng::Camera* camera = mainCamera.Get();
    if (!target || !camera) return;

    glm::vec2 centre = HoleCentre(*camera, target->Position());
    glm::vec4 cutoutPos(centre.x, centre.y, 0.0f, 0.0f);

    glm::vec3 origin = GetTransform().Position();
    glm::vec3 toTarget = target->Position() - origin;
    float distance = glm::length(toTarget);
    if (distance <= 0.0f) return;
    // Walls that stop being hit keep the last values they got.
    eng::Physics::RaycastAll(origin, toTarget / distance, distance, wallMask.value, _hits);
    for (const eng::RaycastHit& hit : _hits) {
        eng::Renderer* renderer = hit.collider->Owner().GetComponent<eng::Renderer>();
        if (!renderer) continue;
        // CameraSight treats a wall as open only when its materials all have the hole, so none may
        // be left out.
        for (eng::Material& material : renderer->GetMaterials()) {
            material.SetVector("_CutoutPos", cutoutPos);
            material.SetFloat("_CutoutSize", kCutoutSize);
            material.SetFloat("_FalloffSize", kFalloffSize);
        }
    }
}
