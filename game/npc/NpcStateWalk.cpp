/*
 * Moves the character one step per frame in a direction that leads over a drop. Entering draws
 * that direction; an update first tests for an edge, then redraws the direction if it has stopped
 * leading over a drop, turns, and steps if there is ground at the new position. A near edge,
 * missing ground and a spent timer all lead to the idle state.
 */
#include "game/npc/NpcStateWalk.h"

#include "engine/core/Rng.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/npc/NpcController.h"
#include "game/npc/NpcData.h"
#include "game/npc/NpcStateIdle.h"

#include <glm/geometric.hpp>
#include <memory>

namespace {

// Lengths up to 1e-5 give the zero vector, since dividing by zero would fill the direction with
// NaN.
glm::vec3 Normalised(const glm::vec3& v) {
    float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

}  // namespace

void NpcStateWalk::Enter(NpcController& npc) {
    timer = npc.GetData().walkDuration;
    direction = GetDangerousDirection(npc);
    npc.PlayAnimation(npc.GetData().GetRandomWalkAnim());
}

void NpcStateWalk::Update(NpcController& npc) {
    float dt = eng::Time::deltaTime();
    timer -= dt;
    if (npc.IsNearEdge()) {
        npc.TransitionToState(std::make_unique<NpcStateIdle>());
        return;
    }
    if (!IsDangerousDirection(npc, direction)) {
        // The cooldown runs only while the direction is not dangerous. It starts at 0, so the
        // first such frame redraws at once and later redraws wait directionCooldown seconds.
        cooldownTimer -= dt;
        if (cooldownTimer <= 0.0f) {
            direction = GetDangerousDirection(npc);
            cooldownTimer = directionCooldown;
        }
        npc.TurnTowards(direction);
    }
    npc.TurnTowards(direction);
    // At the default walkSpeed of 2 and a frame of 0.02 s the step is 0.04 long.
    glm::vec3 step = direction * npc.GetData().walkSpeed * dt;
    // The feet never leave the roof: a step that would stand on nothing ends the walk at the edge,
    // however the character happens to face.
    if (!npc.HasGroundAt(npc.GetTransform().Position() + step)) {
        npc.TransitionToState(std::make_unique<NpcStateIdle>());
        return;
    }
    npc.GetTransform().SetPosition(npc.GetTransform().Position() + step);
    if (timer <= 0.0f) npc.TransitionToState(std::make_unique<NpcStateIdle>());
}

bool NpcStateWalk::IsDangerousDirection(const NpcController& npc, const glm::vec3& dir) {
    const eng::Transform& t = npc.GetTransform();
    // Starting 0.1 above the position keeps the ray's origin off the floor surface. A zero
    // direction probes straight below the character.
    glm::vec3 origin = t.Position() + glm::vec3(0.0f, 0.1f, 0.0f) + Normalised(dir) * 0.5f;
    eng::RaycastHit hit;
    return !eng::Physics::Raycast(origin, glm::vec3(0.0f, -1.0f, 0.0f), NpcController::kGroundRay,
                                  eng::Physics::AllLayers, hit);
}

glm::vec3 NpcStateWalk::GetDangerousDirection(const NpcController& npc) {
    // The limit of ten bounds the raycasts per call. The fallback is not tested here; Update tests
    // it and redraws if it is not dangerous.
    for (int i = 0; i < 10; ++i) {
        glm::vec3 point = eng::Random::InsideUnitSphere();
        // Dropping y keeps the walk level, and normalising makes the speed independent of the
        // drawn point's length.
        glm::vec3 dir = Normalised({point.x, 0.0f, point.z});
        if (IsDangerousDirection(npc, dir)) return dir;
    }
    return {0.0f, 0.0f, 1.0f};
}
