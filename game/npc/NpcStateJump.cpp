#include "game/npc/NpcStateJump.h"

#include "engine/physics/Rigidbody.h"
#include "game/audio/SoundManager.h"
#include "game/npc/NpcController.h"
#include "game/npc/NpcData.h"

void NpcStateJump::Enter(NpcController& npc) {
    const NpcData& data = npc.GetData();
    npc.PlayAnimation(data.GetRandomFallAnim());
    npc.EnableRagdoll();
    glm::vec3 impulse = glm::vec3(0.0f, 1.0f, 0.0f) * data.jumpForce + npc.GetTransform().Forward() * 2.0f;
    for (const auto& body : npc.RagdollBodies)
        if (body) body->AddForce(impulse, eng::ForceMode::Impulse);
    // Heard from where the character jumps, not in the middle of the player's head.
    if (SoundManager* sound = SoundManager::I())
        sound->PlayOpponentSFX(data.screamingSound, npc.GetTransform().Position());
}
