/*
 * Forwards static calls to the physics world of the runtime that Runtime::Require returns, so game
 * code needs no pointer to it. It keeps no state of its own: the runtime is looked up again on
 * each call. The ray queries pass their arguments through unchanged, while the sphere cast is
 * expressed as a capsule sweep.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Runtime.h"

namespace eng {

glm::vec3 Physics::Gravity() { return Runtime::Require().GetPhysics().Gravity(); }

void Physics::SetGravity(const glm::vec3& gravity) { Runtime::Require().GetPhysics().SetGravity(gravity); }

// The layer masks change at once, but pairs of bodies follow only when the next Step adds the
// bodies to the simulation again.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Runtime::Require().GetPhysics().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return Runtime::Require().GetPhysics().GetIgnoreLayerCollision(layerA, layerB);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      uint32_t layerMask, RaycastHit& hit, bool queryTriggers) {
    return Runtime::Require().GetPhysics().Raycast(origin, direction, maxDistance, layerMask, hit,
                                                   queryTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, uint32_t layerMask, bool queryTriggers) {
    return Runtime::Require().GetPhysics().RaycastAll(origin, direction, maxDistance, layerMask,
                                                      queryTriggers);
}

void Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                         uint32_t layerMask, std::vector<RaycastHit>& hits, bool queryTriggers) {
    Runtime::Require().GetPhysics().RaycastAll(origin, direction, maxDistance, layerMask, hits,
                                               queryTriggers);
}

// CapsuleCast takes both caps off the height, so radius 0.5 gives height 1 and a middle section of
// 0. When it returns false, `hit` is left as it was.
bool Physics::SphereCast(const glm::vec3& from, const glm::vec3& to, float radius, uint32_t layerMask,
                         RaycastHit& hit) {
    // A capsule as tall as it is wide is a sphere.
    return Runtime::Require().GetPhysics().CapsuleCast(from, to, radius, 2.0f * radius, layerMask, hit);
}

}  // namespace eng
