#pragma once
// Static access to the current runtime's physics world.
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace eng {

class Physics {
public:
    // One bit per layer: a mask of 1 << 3 meets layer 3 alone.
    static constexpr uint32_t AllLayers = PhysicsWorld::kAllLayers;

    static glm::vec3 Gravity();
    static void SetGravity(const glm::vec3& gravity);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Triggers are skipped unless queryTriggers is set.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        uint32_t layerMask, RaycastHit& hit, bool queryTriggers = false);
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = std::numeric_limits<float>::infinity(),
                                              uint32_t layerMask = AllLayers, bool queryTriggers = false);
    // Into a list the caller keeps, so a ray cast every frame allocates nothing once it has room.
    static void RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           uint32_t layerMask, std::vector<RaycastHit>& hits, bool queryTriggers = false);
    // Nearest static or kinematic solid on layerMask that a sphere moving from `from` to `to` enters.
    static bool SphereCast(const glm::vec3& from, const glm::vec3& to, float radius, uint32_t layerMask,
                           RaycastHit& hit);
};

}  // namespace eng
