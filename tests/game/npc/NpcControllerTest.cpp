/*
 * Runs characters on a roof and checks how their moods follow one another, when they walk, and
 * what a jump does to them. A test sets up its kinds and characters, calls Build, then advances
 * game time and reads the current state by its type. The player's jump event turns active
 * characters into ragdolls, and disabling a character undoes that. Timed checks sample just before
 * and just after a change is due, so a shift of more than about a tenth of a second fails.
 */
#include "game/npc/NpcFixture.h"

#include "engine/core/Logger.h"
#include "engine/core/Rng.h"
#include "engine/physics/Physics.h"
#include "game/npc/NpcStateDance.h"
#include "game/npc/NpcStateIdle.h"
#include "game/npc/NpcStateJump.h"
#include "game/npc/NpcStateLookDown.h"
#include "game/npc/NpcStateScared.h"
#include "game/npc/NpcStateWalk.h"

#include <gtest/gtest.h>
#include <typeinfo>

namespace {

// A character without a current state is in no mood, so null gives false and StateName falls
// through to "none".
template <class S> bool In(const NpcController& npc) {
    const NpcState* state = npc.CurrentState();
    return state && dynamic_cast<const S*>(state) != nullptr;
}

std::string StateName(const NpcController& npc) {
    if (In<NpcStateIdle>(npc)) return "Idle";
    if (In<NpcStateWalk>(npc)) return "Walk";
    if (In<NpcStateLookDown>(npc)) return "LookDown";
    if (In<NpcStateDance>(npc)) return "Dance";
    if (In<NpcStateScared>(npc)) return "Scared";
    if (In<NpcStateJump>(npc)) return "Jump";
    return "none";
}

eng::Rigidbody& Pelvis(NpcController& npc) {
    for (const auto& body : npc.RagdollBodies)
        if (body->Owner().Name() == "Hips") return *body;
    throw std::runtime_error("no pelvis");
}

// Joint forces inside the ragdoll cancel out in this sum, so what remains is the impulses given
// plus gravity, whatever the limbs are doing.
glm::vec3 Momentum(NpcController& npc) {
    glm::vec3 p(0.0f);
    for (const auto& body : npc.RagdollBodies) p += body->mass * body->Velocity();
    return p;
}

// Runs until `seconds` of game time after the characters woke, sampling the state on the way.
std::string StatesUntil(NpcRoof& roof, NpcController& npc, double start, double seconds) {
    // The deadline counts from `start`, not from the last sample, so frames that overshoot do not
    // add up over a run of calls. The second argument is a time limit with a second to spare.
    roof.scene->RunUntil([&] { return eng::Time::time() >= start + seconds; }, seconds + 1.0);
    return StateName(npc);
}

TEST(NpcControllerTest,
     AtTheEdgeItIdlesFourSecondsLooksDownTwoThenDancesOrCowersAsBraveryDrawsAndIdlesAgain) {
    struct Case {
        float bravery;
        const char* after;   // the mood after looking down
        double moodSeconds;  // how long it lasts
    };
    // Bravery 1 and 0.05 lie at the ends of the draw, so the mood is certain although it is drawn.
    // Dancing runs from 6 to 9 s and is sampled at 6.1, 8.9 and 9.1; cowering runs from 6 to 7 s
    // and is sampled at 6.1, 6.9 and 7.1.
    for (const Case& c : {Case{1.0f, "Dance", 3.0}, Case{0.05f, "Scared", 1.0}}) {
        SCOPED_TRACE(c.after);
        NpcRoof roof;
        roof.Kind("Edge").bravery = c.bravery;
        // 0.3 m from the drop ahead of it.
        roof.Add("A", 0.0f, 3.7f, 0.0f, false, "Edge");
        roof.Build();
        NpcController& npc = roof.Npc("A");
        double start = eng::Time::time();
        EXPECT_EQ(StatesUntil(roof, npc, start, 3.9), "Idle");
        EXPECT_EQ(StatesUntil(roof, npc, start, 4.1), "LookDown") << "at an edge it never walks";
        EXPECT_EQ(StatesUntil(roof, npc, start, 5.9), "LookDown");
        EXPECT_EQ(StatesUntil(roof, npc, start, 6.1), c.after);
        EXPECT_EQ(StatesUntil(roof, npc, start, 6.0 + c.moodSeconds - 0.1), c.after);
        EXPECT_EQ(StatesUntil(roof, npc, start, 6.0 + c.moodSeconds + 0.1), "Idle");
        EXPECT_NEAR(npc.GetTransform().Position().z, 3.7f, 1e-4f) << "it stood still all along";
    }
}

TEST(NpcControllerTest, TheBraveryDrawDancesAboutAsOftenAsBraveryAllowsAndNeverBelowATenth) {
    struct Case {
        float bravery;
        int minDances, maxDances;  // of 40 looks down
    };
    // The middle case leaves a wide band because its draws are random. The band centres on 18 of
    // 40, a little under half, in keeping with draws that never fall below a tenth.
    for (const Case& c : {Case{0.1f, 0, 0}, Case{0.5f, 10, 26}, Case{0.995f, 40, 40}}) {
        SCOPED_TRACE(c.bravery);
        NpcRoof roof(30.0f);
        roof.Kind("Edge").bravery = c.bravery;
        for (int i = 0; i < 40; ++i)
            roof.Add("N" + std::to_string(i), -14.0f + 0.7f * i, 14.7f, 0.0f, false, "Edge");
        roof.Build();
        // Looking down ends at 6 s and cowering at 7, so at 6.1 s all forty are in the mood they
        // drew and none has gone back to idling.
        roof.RunFor(6.1);
        int dances = 0, scared = 0;
        for (int i = 0; i < 40; ++i) {
            NpcController& npc = roof.Npc("N" + std::to_string(i));
            dances += In<NpcStateDance>(npc);
            scared += In<NpcStateScared>(npc);
        }
        EXPECT_EQ(dances + scared, 40);
        EXPECT_GE(dances, c.minDances);
        EXPECT_LE(dances, c.maxDances);
    }
}

TEST(NpcControllerTest, InTheMiddleOfAWideRoofWithNoDropInReachItWalksAlongWorldForward) {
    NpcRoof roof(20.0f);
    // Turned 90 degrees, so walking along its own facing would change x. The checks below want x
    // unchanged and z grown by 2.
    roof.Add("A", 0.0f, 0.0f, 90.0f);
    roof.Build();
    NpcController& npc = roof.Npc("A");
    roof.RunFor(4.0);
    ASSERT_EQ(StateName(npc), "Walk");
    roof.RunFor(1.0);
    glm::vec3 p = npc.GetTransform().Position();
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.z, 2.0f, 0.1f) << "a second at 2 m/s along +z";
}

TEST(NpcControllerTest, NoCharacterWalksOffTheRoofOnItsOwn) {
    // A start ledge's size, crowded, every character facing another way.
    NpcRoof roof(2.4f);
    // Two columns at x = -0.8 and 0.8, with z from -0.9 up to 1.2, which is the edge itself. The
    // 45-degree steps cover the full circle of facings.
    for (int i = 0; i < 8; ++i)
        roof.Add("N" + std::to_string(i), (i % 2 ? 0.8f : -0.8f), -0.9f + 0.3f * i, 45.0f * i);
    roof.Build();
    int walks = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        roof.scene->RunFrames(1);
        for (int i = 0; i < 8; ++i) walks += In<NpcStateWalk>(roof.Npc("N" + std::to_string(i)));
    }
    // Without this the position checks would also pass if nobody had ever moved.
    EXPECT_GT(walks, 0) << "they did walk toward the drops";
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        glm::vec3 p = roof.Npc("N" + std::to_string(i)).GetTransform().Position();
        // The feet may reach the edge, not past it.
        EXPECT_LE(std::abs(p.x), 1.25f);
        EXPECT_LE(std::abs(p.z), 1.25f);
        EXPECT_NEAR(p.y, NpcRoof::kRoofTop, 0.05f);
    }
}

TEST(NpcControllerTest, OnlyActiveCharactersJumpWithThePlayerAndARagdollNeverJumpsAgain) {
    NpcRoof roof;
    roof.Add("Awake", 0.0f, 3.5f);
    roof.Add("Away", -3.0f, 0.0f);
    roof.Build();
    NpcController& awake = roof.Npc("Awake");
    NpcController& away = roof.Npc("Away");
    away.Owner().SetActive(false);

    EventManager::PlayerJumped();
    // Sent before a frame has run, so the second event meets a character that has only just
    // jumped. If it counted, the upward momentum would be near 110 and not 55.
    EventManager::PlayerJumped();
    roof.scene->RunFrames(1);
    EXPECT_TRUE(awake.IsRagdoll());
    // Kept to compare by address later: being in some jump state is not enough, it must be this
    // same object.
    const NpcState* jump = awake.CurrentState();
    // One impulse of 5 up on each of the eleven bodies, less a frame of gravity: a second would double it.
    EXPECT_NEAR(Momentum(awake).y, 11 * 5.0f, 4.0f);
    EXPECT_NEAR(Momentum(awake).z, 11 * 2.0f, 1.0f) << "and 2 along the way it faced";

    roof.RunFor(3.0);
    EXPECT_LT(Pelvis(awake).GetTransform().Position().y, NpcRoof::kRoofTop - 2.0f) << "it went over the edge";
    EventManager::PlayerJumped();
    roof.scene->RunFrames(1);
    EXPECT_EQ(awake.CurrentState(), jump) << "a ragdoll stays in its one jump";

    // The jumps sent while it was inactive must not be made up for on waking: it has to stand on
    // the roof, idling.
    away.Owner().SetActive(true);
    roof.scene->RunFrames(2);
    EXPECT_FALSE(away.IsRagdoll());
    EXPECT_EQ(StateName(away), "Idle");
    EXPECT_NEAR(away.GetTransform().Position().y, NpcRoof::kRoofTop, 0.05f);
}

TEST(NpcControllerTest, DisablingACharacterThatJumpedStandsItBackUpIdleWhereItWas) {
    NpcRoof roof;
    roof.Add("A", 0.0f, 0.0f);
    roof.Build();
    NpcController& npc = roof.Npc("A");
    glm::vec3 standing = Pelvis(npc).GetTransform().Position();
    EventManager::PlayerJumped();
    roof.RunFor(1.0);
    ASSERT_TRUE(npc.IsRagdoll());
    npc.Owner().SetActive(false);
    // No frame runs between the two calls, so the reset cannot rely on an update while the
    // character is off. It has to undo the ragdoll and put the bones back where they stood before
    // the jump, to within 5 cm.
    npc.Owner().SetActive(true);
    roof.scene->RunFrames(2);
    EXPECT_FALSE(npc.IsRagdoll());
    EXPECT_EQ(StateName(npc), "Idle");
    glm::vec3 back = Pelvis(npc).GetTransform().Position();
    EXPECT_NEAR(glm::length(back - standing), 0.0f, 0.05f);
}

TEST(NpcControllerTest, AKindWithNoTriggerForAMoodLogsItAndTheMoodsGoOn) {
    NpcRoof roof;
    roof.Kind("Mute").idleAnims.clear();
    roof.Add("A", 0.0f, 3.7f, 0.0f, false, "Mute");
    // Cleared before Build because the first idle mood has already asked for its trigger by the
    // time Build returns; clearing later would lose the message.
    eng::Logger::ClearCapture();
    roof.Build();
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Error, "No animation trigger provided."));
    roof.RunFor(4.1);
    // Idling still ends on time at 4 s, so a missing animation costs the character its movement
    // but not its change of mood.
    EXPECT_EQ(StateName(roof.Npc("A")), "LookDown");
}

}  // namespace
