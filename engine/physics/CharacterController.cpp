#include "engine/physics/CharacterController.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace eng {

namespace {

constexpr int kSlideIterations = 4;
constexpr float kTiny = 1e-6f;

}  // namespace

struct CharacterController::Sweep {
    PhysicsWorld& world;
    uint32_t mask;
    float radius;
    float height;
    float skin;
    const Collider* self;

    // The hit within `distance` (plus the skin) along the unit direction.
    bool Cast(const glm::vec3& from, const glm::vec3& direction, float distance, RaycastHit& hit) const {
        return world.CapsuleCast(from, from + direction * (distance + skin), radius, height, mask, hit, self);
    }
    // Walkable ground just below `point`, probed with a tiny sphere so the capsule's own body is skipped.
    bool Probe(const glm::vec3& point, RaycastHit& hit) const {
        constexpr float r = 0.005f;
        glm::vec3 from = point + glm::vec3(0.0f, 0.05f, 0.0f);
        return world.CapsuleCast(from, from - glm::vec3(0.0f, 0.1f, 0.0f), r, 2.0f * r, mask, hit, self);
    }
};

ColliderShape CharacterController::Shape() const {
    glm::vec3 s = glm::abs(GetTransform().LossyScale());
    ColliderShape shape;
    shape.type = ColliderShapeType::Capsule;
    shape.direction = 1;
    shape.radius = std::abs(radius) * std::max(s.x, s.z);
    shape.height = std::max(std::abs(height) * s.y, 2.0f * shape.radius);
    return shape;
}

bool CharacterController::Walkable(const glm::vec3& normal) const {
    return normal.y >= std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f))) - 1e-4f;
}

// Whether a walkable-looking hit is a slope and not the rounded view of an edge: the surface just
// before the contact, on the capsule's side, must be walkable too.
bool CharacterController::SlopeUnder(const Sweep& sweep, const RaycastHit& hit) const {
    glm::vec3 back(hit.normal.x, 0.0f, hit.normal.z);
    if (glm::length(back) < 1e-4f) return true;
    RaycastHit probe;
    return sweep.Probe(hit.point + glm::normalize(back) * 0.02f, probe) && Walkable(probe.normal);
}

// Moves along `motion`, sliding along what it meets. A horizontal move treats steep surfaces as
// upright walls, so it never gains height from them.
glm::vec3 CharacterController::Slide(Sweep& sweep, glm::vec3 position, glm::vec3 motion, bool horizontal,
                                     CollisionFlags& flags) {
    glm::vec3 wanted = motion;
    for (int i = 0; i < kSlideIterations; ++i) {
        float length = glm::length(motion);
        if (length < kTiny) break;
        glm::vec3 direction = motion / length;
        RaycastHit hit;
        if (!sweep.Cast(position, direction, length, hit)) {
            position += motion;
            break;
        }
        float travel = std::clamp(hit.distance - sweep.skin, 0.0f, length);
        position += direction * travel;
        glm::vec3 normal = hit.normal;
        if (normal.y < -0.7f) flags = flags | CollisionFlags::Above;
        if (horizontal && (!Walkable(normal) || !SlopeUnder(sweep, hit))) {
            flags = flags | CollisionFlags::Sides;
            normal.y = 0.0f;
            if (glm::length(normal) < kTiny) break;
            normal = glm::normalize(normal);
        }
        glm::vec3 rest = direction * (length - travel);
        motion = rest - normal * glm::dot(rest, normal);
        // Going back against the wanted motion is how a corner makes a capsule jitter.
        if (glm::dot(motion, wanted) <= 0.0f) break;
    }
    return position;
}

// Up by `step`, across, then down by the step and the fall. False when the step carried the capsule
// onto something higher than the step offset above `startFoot`.
bool CharacterController::Advance(Sweep& sweep, glm::vec3& position, const glm::vec3& across, float fall,
                                  float step, float startFoot, CollisionFlags& flags) {
    isGrounded = false;
    float raised = 0.0f;
    if (step > 0.0f) {
        RaycastHit ceiling;
        raised = sweep.Cast(position, {0, 1, 0}, step, ceiling)
                     ? std::clamp(ceiling.distance - sweep.skin, 0.0f, step)
                     : step;
        position.y += raised;
    }
    if (glm::length(across) > kTiny) position = Slide(sweep, position, across, true, flags);

    float down = raised + fall;
    if (down <= kTiny) return true;
    RaycastHit ground;
    if (!sweep.Cast(position, {0, -1, 0}, down, ground)) {
        position.y -= down;
        return true;
    }
    if (raised > 0.0f && ground.point.y > startFoot + step + 0.01f) return false;
    float travel = std::clamp(ground.distance - sweep.skin, 0.0f, down);
    position.y -= travel;
    flags = flags | CollisionFlags::Below;
    isGrounded = Walkable(ground.normal);
    if (!isGrounded) {
        // The lip of a step just climbed carries the capsule until it is over the step; the lip of
        // the ground it came from does not, which is how it walks off a ledge.
        glm::vec3 ahead(ground.point.x - position.x, 0.0f, ground.point.z - position.z);
        RaycastHit probe;
        if (ground.point.y > startFoot + 0.01f && glm::length(ahead) > 1e-4f &&
            sweep.Probe(ground.point + glm::normalize(ahead) * 0.02f, probe) && Walkable(probe.normal))
            isGrounded = true;
    }
    if (!isGrounded) {
        glm::vec3 rest(0.0f, -(down - travel), 0.0f);
        rest -= ground.normal * glm::dot(rest, ground.normal);
        position = Slide(sweep, position, rest, false, flags);
    }
    return true;
}

CollisionFlags CharacterController::Move(const glm::vec3& motion) {
    CollisionFlags flags = CollisionFlags::None;
    if (!IsActiveAndEnabled()) return flags;
    PhysicsWorld& world = Runtime::Require().GetPhysics();
    uint32_t mask = 0;
    int layer = Owner().Layer();
    for (int other = 0; other < 32; ++other)
        if (!world.GetIgnoreLayerCollision(layer, other)) mask |= 1u << other;
    ColliderShape shape = Shape();
    Sweep sweep{world, mask, shape.radius, shape.height, std::max(skinWidth, 1e-3f), this};

    Transform& t = GetTransform();
    glm::vec3 start = t.Position();
    glm::vec3 offset = t.Rotation() * center;
    glm::vec3 position = start + offset;
    float startFoot = position.y - shape.height * 0.5f;
    isGrounded = false;

    if (motion.y > 0.0f) position = Slide(sweep, position, {0.0f, motion.y, 0.0f}, false, flags);

    glm::vec3 across(motion.x, 0.0f, motion.z);
    float fall = std::max(-motion.y, 0.0f);
    glm::vec3 from = position;
    CollisionFlags stepped = flags;
    bool moving = glm::length(across) > kTiny;
    // A step attempt that lands on something taller than the step offset is redone on the ground.
    if (!Advance(sweep, position, across, fall, moving ? stepOffset : 0.0f, startFoot, stepped)) {
        position = from;
        Advance(sweep, position, across, fall, 0.0f, startFoot, flags);
    } else {
        flags = stepped;
    }

    t.SetPosition(position - offset);
    float dt = Time::deltaTime();
    velocity = dt > 0.0f ? (position - offset - start) / dt : glm::vec3(0.0f);
    return flags;
}

}  // namespace eng
