/*
 * Checks when a hit on one bone of an opponent counts as a break, what the break does to the body
 * and how breaks add up to a score. Where exact speeds matter, the ragdoll's bodies are given a
 * velocity, a short run follows and a hand-made eng::Collision goes straight to the bone's
 * OnCollisionEnter. The outcome is read back through the roof's NpcScoreTracker, whose prices
 * differ per bone. The ragdoll has to be enabled and its gravity switched off before such a hit,
 * or the speeds would drift from the chosen ones.
 */
#include "game/npc/NpcFixture.h"

#include "engine/core/Logger.h"
#include "engine/physics/Collision.h"
#include "game/npc/NpcBone.h"
#include "game/npc/NpcEventManager.h"

#include <gtest/gtest.h>

namespace {

// The log test spells out this bone's name and its object's, LowerLeg_L, so another choice here
// means changing those strings too.
constexpr TypeBone kShin = TypeBone::Leg_Left_2;

// Throws when the type is absent, so a missing bone ends the test instead of yielding an invalid
// reference.
NpcBone& Bone(NpcController& npc, TypeBone type) {
    for (NpcBone* bone : npc.Owner().GetComponentsInChildren<NpcBone>(true))
        if (bone->boneType == type) return *bone;
    throw std::runtime_error("no such bone");
}

// An opponent hanging in open air as a ragdoll without gravity, every body moving at `velocity`.
struct Flyer {
    // Rex hangs at x = 40 while the 8 m roof ends at x = 4, so no real contact with it mixes into
    // the scores.
    Flyer() {
        roof.Add("Rex", 40.0f, 0.0f, 0.0f, true);
        roof.Build();
        npc = &roof.Npc("Rex");
        npc->EnableRagdoll();
        for (const auto& body : npc->RagdollBodies) body->useGravity = false;
    }
    // The first pass lets the physics steps within 0.05 s run at this speed; the second restores
    // the exact value just before the hit, in case the run altered it.
    void Fly(const glm::vec3& velocity) {
        for (const auto& body : npc->RagdollBodies) body->SetVelocity(velocity);
        roof.RunFor(0.05);
        for (const auto& body : npc->RagdollBodies) body->SetVelocity(velocity);
    }
    // What the physics would report for the shin meeting `other` at `closing` speed.
    void Hit(eng::SceneObject& other, const glm::vec3& closing) {
        eng::Collision collision;
        collision.sceneObject = &other;
        collision.normal = {0.0f, 1.0f, 0.0f};
        collision.relativeVelocity = closing;
        Bone(*npc, kShin).OnCollisionEnter(collision);
    }
    int Score() { return roof.Tracker()->GetNpcScore(*npc); }

    NpcRoof roof;
    NpcController* npc = nullptr;
};

// Both limits must be passed, 5 for closing and 4.5 for falling. The sideways 6 lifts closing to
// about 7.47 and 7.56, so there the fall decides, 4.45 against 4.6. As 4.6 is itself under 5 and
// still breaks, closing is measured over the whole vector, not along the normal.
TEST(NpcBoneTest, OnlyAFastFallOntoTheEnvironmentThatClosesFastCountsABreak) {
    struct Case {
        const char* what;
        glm::vec3 velocity;  // the shin's, and the closing speed of the contact
        bool environment;
        int breaks;
    };
    for (const Case& c : {Case{"closing at exactly 5", {0, -5.0f, 0}, true, 0},
                          Case{"closing just over 5", {0, -5.05f, 0}, true, 1},
                          Case{"falling under 4.5, closing at 7.5", {6.0f, -4.45f, 0}, true, 0},
                          Case{"falling just over 4.5, closing at 7.6", {6.0f, -4.6f, 0}, true, 1},
                          Case{"hard, off the environment", {0, -9.0f, 0}, false, 0}}) {
        SCOPED_TRACE(c.what);
        Flyer flyer;
        // The crate is given no layer, unlike what Block makes, and that alone keeps its hit at 9
        // from counting.
        eng::SceneObject* other = c.environment ? flyer.roof.roof : flyer.roof.scene.Create("Crate");
        flyer.Fly(c.velocity);
        flyer.Hit(*other, c.velocity);
        EXPECT_EQ(flyer.Score(), c.breaks * NpcRoof::Coins(kShin));
    }
}

TEST(NpcBoneTest, HitsOfOneCharacterWithinTwoAndAHalfSecondsCountOnce) {
    struct Case {
        double apart;
        int breaks;
    };
    // Fly adds its own 0.05 s, so the hits lie about 1.05 and 3.05 s apart, on either side of the
    // limit.
    for (const Case& c : {Case{1.0, 1}, Case{3.0, 2}}) {
        SCOPED_TRACE(c.apart);
        Flyer flyer;
        const glm::vec3 fall(0.0f, -8.0f, 0.0f);
        flyer.Fly(fall);
        flyer.Hit(*flyer.roof.roof, fall);
        flyer.roof.RunFor(c.apart);
        flyer.Fly(fall);
        // Another bone of the same character: the cooldown is the character's.
        eng::Collision collision;
        collision.sceneObject = flyer.roof.roof;
        collision.normal = {0.0f, 1.0f, 0.0f};
        collision.relativeVelocity = fall;
        Bone(*flyer.npc, TypeBone::Skull).OnCollisionEnter(collision);
        int expected = NpcRoof::Coins(kShin) + (c.breaks > 1 ? NpcRoof::Coins(TypeBone::Skull) : 0);
        EXPECT_EQ(flyer.Score(), expected);
    }
}

TEST(NpcBoneTest, ABreakIsLoggedAndPushesTheWholeCharacterIntoWhatItHit) {
    Flyer flyer;
    const glm::vec3 fall(0.0f, -8.0f, 0.0f);
    flyer.Fly(fall);
    glm::vec3 before(0.0f);
    float mass = 0.0f;
    for (const auto& body : flyer.npc->RagdollBodies) {
        before += body->mass * body->Velocity();
        mass += body->mass;
    }
    eng::Logger::ClearCapture();
    flyer.Hit(*flyer.roof.roof, fall);
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Info, "[EVENT] NPC Rex broke bone: Leg_Left_2"));
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Info, "Collision LowerLeg_L detected with Roof"));
    glm::vec3 after(0.0f);
    for (const auto& body : flyer.npc->RagdollBodies) after += body->mass * body->Velocity();
    // Momentum is mass times velocity, so an impulse of 10 per body against the upward normal
    // lowers the sum by 10 times the body count, whatever the masses.
    EXPECT_NEAR(after.y - before.y, -10.0f * flyer.npc->RagdollBodies.size(), 1e-2f);
}

TEST(NpcBoneTest, AnOpponentJumpingOffTheRoofScoresItsLandingBelow) {
    NpcRoof roof;
    roof.Block("Yard", {0.0f, 0.0f, 0.0f}, {40.0f, 1.0f, 40.0f});
    // At the edge, facing the drop.
    roof.Add("Rex", 0.0f, 3.8f, 0.0f, true);
    roof.Build();
    EventManager::PlayerJumped();
    // The drop to the yard is 10 m, about 1.4 s at ordinary gravity. Which bones break is up to
    // the simulation, hence only a score above 0 is asked for.
    roof.RunFor(4.0);
    EXPECT_GT(roof.Tracker()->GetNpcScore(roof.Npc("Rex")), 0);
}

TEST(NpcBoneTest, AnOpponentScoresNothingOnThePlaceItStartedOn) {
    // A hard hit while still over its roof counts nothing; once off it, the same hit scores, and so
    // does a later one on the roof again.
    NpcRoof roof;
    eng::SceneObject* yard = roof.Block("Yard", {0.0f, 0.0f, 0.0f}, {40.0f, 1.0f, 40.0f});
    roof.Add("Rex", 0.0f, 0.0f, 0.0f, true);
    roof.Build();
    // The cast checks nothing at run time: it relies on the builder making a PvpNpcController for
    // a versus character.
    auto& npc = static_cast<PvpNpcController&>(roof.Npc("Rex"));
    EXPECT_EQ(npc.StartGround(), roof.roof);
    npc.EnableRagdoll();
    for (const auto& body : npc.RagdollBodies) body->useGravity = false;
    const glm::vec3 fall(0.0f, -8.0f, 0.0f);
    // Returns the running total, not the coins of this one hit.
    auto hit = [&](eng::SceneObject& other) {
        for (const auto& body : npc.RagdollBodies) body->SetVelocity(fall);
        roof.RunFor(0.05);
        for (const auto& body : npc.RagdollBodies) body->SetVelocity(fall);
        eng::Collision collision;
        collision.sceneObject = &other;
        collision.normal = {0.0f, 1.0f, 0.0f};
        collision.relativeVelocity = fall;
        Bone(npc, kShin).OnCollisionEnter(collision);
        return roof.Tracker()->GetNpcScore(npc);
    };
    EXPECT_EQ(hit(*roof.roof), 0);
    EXPECT_FALSE(npc.HasLeftStart());

    // Off the roof's side, then down: never through the roof.
    for (const glm::vec3& move : {glm::vec3(8.0f, 0.5f, 0.0f), glm::vec3(0.0f, -6.5f, 0.0f)}) {
        // Every place first: the bodies hang under one another, so moving one moves the rest.
        std::vector<glm::vec3> places;
        for (const auto& body : npc.RagdollBodies) places.push_back(body->GetTransform().Position() + move);
        for (size_t i = 0; i < places.size(); ++i) {
            npc.RagdollBodies[i]->SetVelocity(glm::vec3(0.0f));
            npc.RagdollBodies[i]->GetTransform().SetPosition(places[i]);
        }
        roof.RunFor(0.05);
    }
    EXPECT_TRUE(npc.HasLeftStart());
    // The ignored roof hit came a fraction of a second earlier; had it started the cooldown, this
    // one would score 0.
    EXPECT_EQ(hit(*yard), NpcRoof::Coins(kShin));
    npc.LastBoneBrokenTime = -999.0f;  // past the cooldown
    EXPECT_EQ(hit(*roof.roof), 2 * NpcRoof::Coins(kShin)) << "left once, it has left";
}

TEST(NpcBoneTest, ABoneWithoutABodySaysSo) {
    TestScene scene;
    eng::Logger::ClearCapture();
    // No frame is run, so the error has to be logged while the component is being added.
    scene.Create("Bone")->AddComponent<NpcBone>();
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Error, "NpcBone requires a Rigidbody component."));
}

TEST(NpcScoreTrackerTest, TotalsEachOpponentsBonesAtThePlayersPricesAndLogsTheRunningTotal) {
    NpcRoof roof;
    roof.Add("Rex", -2.0f, 0.0f, 0.0f, true);
    roof.Add("Mia", 2.0f, 0.0f, 0.0f, true);
    roof.Build();
    NpcController& rex = roof.Npc("Rex");
    NpcController& mia = roof.Npc("Mia");
    NpcScoreTracker& tracker = *roof.Tracker();
    EXPECT_EQ(tracker.GetNpcScore(rex), 0) << "no entry yet";
    eng::Logger::ClearCapture();
    NpcEventManager::BoneBroken(rex, TypeBone::Skull);
    NpcEventManager::BoneBroken(mia, TypeBone::Ribs);
    NpcEventManager::BoneBroken(rex, TypeBone::Leg_Right_2);
    EXPECT_EQ(tracker.GetNpcScore(rex),
              NpcRoof::Coins(TypeBone::Skull) + NpcRoof::Coins(TypeBone::Leg_Right_2));
    EXPECT_EQ(tracker.GetNpcScore(mia), NpcRoof::Coins(TypeBone::Ribs));
    // Coins gives 10 for Skull and 20 for Leg_Right_2, hence 30, with Mia's break in between left
    // out. Renumbering TypeBone changes this text.
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Info, "[Score] NPC Rex +20 \u2192 Total: 30"));

    tracker.SetEnabled(false);
    NpcEventManager::BoneBroken(mia, TypeBone::Skull);
    EXPECT_EQ(tracker.GetNpcScore(mia), NpcRoof::Coins(TypeBone::Ribs))
        << "a disabled tracker stops listening";
}

}  // namespace
