#include "game/npc/NpcFixture.h"

#include "game/npc/NpcStateIdle.h"
#include "game/npc/NpcStateWalk.h"

#include <gtest/gtest.h>

namespace {

TEST(NpcControllerTest, Debug) {
    NpcRoof roof(2.4f);
    roof.Add("A", -0.85f, 0.6f);
    roof.Build();
    NpcController& npc = roof.Npc("A");
    for (int i = 0; i < 20; ++i) {
        glm::vec3 p = npc.GetTransform().Position();
        printf("t=%.1f pos %.2f %.2f %.2f state %s\n", eng::Time::time(), p.x, p.y, p.z, npc.CurrentState() ? typeid(*npc.CurrentState()).name() : "none");
        roof.RunFor(0.5);
    }
}

}  // namespace
