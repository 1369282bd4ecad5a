#pragma once
// An upright capsule moved only by `Move`: it slides along walls, stops on floors and climbs steps
// no taller than `stepOffset`, against static and kinematic solids. It is no Rigidbody (put it on an
// object without one) but other bodies and ray casts still meet it while it is enabled. Gravity is
// the caller's: a walking character moves down a little every frame to find its ground.
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

#include <glm/vec3.hpp>

namespace eng {

enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };

inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasFlag(CollisionFlags set, CollisionFlags flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

class CharacterController : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;       // end to end, caps included
    float slopeLimit = 45.0f;  // degrees from horizontal that still count as ground
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;  // gap kept to every surface so the next sweep starts clear of it
    // Of the last Move: whether its downward part ended on ground, and displacement per second.
    bool isGrounded = false;
    glm::vec3 velocity{0.0f};

    // Moves the object by `motion` (world units, not scaled by time) as far as the world lets it.
    CollisionFlags Move(const glm::vec3& motion);

    ColliderShape Shape() const override;

private:
    struct Sweep;
    glm::vec3 Slide(Sweep& sweep, glm::vec3 position, glm::vec3 motion, bool horizontal,
                    CollisionFlags& flags);
    bool Advance(Sweep& sweep, glm::vec3& position, const glm::vec3& across, float fall, float step,
                 float startFoot, CollisionFlags& flags);
    bool Walkable(const glm::vec3& normal) const;
    bool SlopeUnder(const Sweep& sweep, const RaycastHit& hit) const;
};

}  // namespace eng
