#pragma once
// Walks toward a drop until the edge is near or the walk's time is up. Directions are drawn so
// that they lead over a drop: characters seek out the edges.
#include "game/npc/NpcState.h"

#include <glm/vec3.hpp>

class NpcStateWalk : public NpcState {
public:
    float timer = 0.0f;
    glm::vec3 direction{0.0f};
    float directionCooldown = 0.5f;
    float cooldownTimer = 0.0f;

    void Enter(NpcController& npc) override;
    void Update(NpcController& npc) override;

    // True when the ground half a metre along `dir` is more than 2 m down: it leads over a drop.
    static bool IsDangerousDirection(const NpcController& npc, const glm::vec3& dir);
    // The first of ten random horizontal directions that is dangerous, or world forward.
    static glm::vec3 GetDangerousDirection(const NpcController& npc);
};
