/*
 * Each frame casts a ray from its own position to the target and writes the target's screen
 * position and the hole sizes into the materials of the walls hit. It acts only when both a target
 * and a camera are present.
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

void CutoutObject::OnCreate() { mainCamera = Owner().GetComponent<eng::Camera>(); }

void CutoutObject::OnUpdate() {
    eng::Transform* target = targetObject.Get();
    eng::Camera* camera = mainCamera.Get();
    if (!target || !camera) return;

    glm::vec3 viewport = camera->WorldToViewportPoint(target->Position());
    float aspect = eng::Screen::height() > 0
                       ? static_cast<float>(eng::Screen::width()) / static_cast<float>(eng::Screen::height())
                       : 1.0f;
    // On a 1600 by 800 screen the aspect is 2, so a target at viewport (0.5, 0.5) gives (0.5,
    // 0.25). A screen height of 0 falls back to an aspect of 1, which avoids dividing by zero.
    glm::vec4 cutoutPos(viewport.x, viewport.y / aspect, 0.0f, 0.0f);

    glm::vec3 origin = GetTransform().Position();
    glm::vec3 toTarget = target->Position() - origin;
    float distance = glm::length(toTarget);
    // At zero distance there is no direction to cast in, and the division below would give NaN.
    if (distance <= 0.0f) return;
    // Walls that stop being hit keep the last values they got.
    for (const eng::RaycastHit& hit :
         eng::Physics::RaycastAll(origin, toTarget / distance, distance, wallMask.value)) {
        eng::Renderer* renderer = hit.collider->Owner().GetComponent<eng::Renderer>();
        if (!renderer) continue;
        for (eng::Material& material : renderer->GetMaterials()) {
            material.SetVector("_CutoutPos", cutoutPos);
            material.SetFloat("_CutoutSize", kCutoutSize);
            material.SetFloat("_FalloffSize", kFalloffSize);
        }
    }
}
