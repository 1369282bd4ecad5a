/*
 * Casts a ray from the camera to the point and another straight back, and returns a collider that
 * hides the point. Hits of the first ray count unless CutOpenAt finds the hole open in them; the
 * second ray finds solids the first could not report. The hole data it reads is what CutoutObject
 * wrote into the materials.
 */
#include "game/levels/CameraSight.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/levels/CutoutObject.h"
#include "game/levels/Layers.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace {
constexpr size_t kHitRoom = 16;
}

CameraSight::CameraSight(LayerMask layers) : _layers(layers) {
    _toPoint.reserve(kHitRoom);
    _toCamera.reserve(kHitRoom);
}

const eng::Collider* CameraSight::Blocker(const eng::Camera& camera, const glm::vec3& point) {
    const glm::vec3 eye = camera.GetTransform().Position();
    glm::vec3 offset = point - eye;
    float distance = glm::length(offset);
    // A point practically at the eye has no direction to divide out, and counts as in sight.
    if (distance < 1e-4f) return nullptr;
    glm::vec3 dir = offset / distance;

    eng::Physics::RaycastAll(eye, dir, distance, _layers.value, _toPoint);
    for (const eng::RaycastHit& hit : _toPoint)
        if (!CutOpenAt(*hit.collider, camera, point)) return hit.collider;

    // A ray that starts inside a solid does not meet it: a solid the ray from the point enters and
    // the ray from the camera never met holds the camera.
    eng::Physics::RaycastAll(point, -dir, distance, _layers.value, _toCamera);
    for (const eng::RaycastHit& back : _toCamera) {
        // A wall passed over above because its hole is open is in _toPoint too, so meeting its far
        // side here does not make it a blocker.
        bool met = std::any_of(_toPoint.begin(), _toPoint.end(),
                               [&](const eng::RaycastHit& hit) { return hit.collider == back.collider; });
        if (!met) return back.collider;
    }
    return nullptr;
}

bool CameraSight::CutOpenAt(const eng::Collider& collider, const eng::Camera& camera,
                            const glm::vec3& point) {
    const eng::Renderer* renderer = collider.Owner().GetComponent<eng::Renderer>();
    if (!renderer || !renderer->HasMaterialInstances() || renderer->MaterialCount() == 0) return false;
    // A point level with or behind the camera has no place on the screen for a hole to cover.
    if (camera.WorldToViewportPoint(point).z <= 0.0f) return false;
    const glm::vec2 at = CutoutObject::HoleCentre(camera, point);
    // The shader discards every fragment nearer the hole's centre than its size.
    for (size_t i = 0; i < renderer->MaterialCount(); ++i) {
        const eng::Material* material = renderer->DrawMaterial(i);
        if (!material) continue;
        float size = material->GetFloat("_CutoutSize");
        glm::vec4 centre = material->GetVector("_CutoutPos");
        // One closed material is enough to keep the wall a blocker. With size 0.1, a point 0.05
        // from the centre is open and one 0.15 away is not.
        if (!(size > 0.0f) || glm::length(at - glm::vec2(centre)) >= size) return false;
    }
    return true;
}
