/*
 * Tests the ragdoll on the bare humanoid rig, without a player or a round. The rig has two modes:
 * animated, with kinematic bodies and disabled colliders, and ragdoll, where physics moves the
 * bodies. Steering, drift and pushes are tried in ragdoll mode with gravity off, so a change in
 * velocity can be traced to the call under test. The character stands at height 10, which puts the
 * hips at 10.95, the figure several checks rely on.
 */
#include "fixtures/TestScene.h"

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/LayerMask.h"
#include "game/levels/Layers.h"
#include "game/player/HumanoidRigBuilder.h"
#include "game/player/RagdollControl.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The shared humanoid rig hanging high in the air, steering against the environment layer.
class RagdollControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        character = scene.Create("Character");
        character->GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
        HumanoidRigOptions options;
        options.layer = Layers::Player;
        // The steering ray looks for ground on this layer alone, so the rig's own layer is left
        // out.
        options.groundMask = LayerMask::Of({Layers::Enviroment}).value;
        rig = HumanoidRigBuilder::Build(character->GetTransform(), options);
        ragdoll = rig.ragdoll.Get();
        // The bones overlap or touch at the joints, and without this they could push each other
        // apart and spoil the measured velocities.
        eng::Physics::IgnoreLayerCollision(Layers::Player, Layers::Player);
        scene->RunFrames(1);
    }
    // Ragdoll mode without gravity, every body still.
    void Float() {
        // The order matters: gravity can only be seen to act once the bodies are dynamic, and the
        // velocities are cleared last to remove whatever the two frames added.
        ragdoll->SetActiveRagdoll(true);
        ragdoll->SetGravity(false);
        scene->RunFrames(2);
        ragdoll->SetVelocity(glm::vec3(0.0f));
    }
    // Positions are relative to each parent and in the order of Rigidbodies(), so two results can
    // be compared index by index.
    std::vector<glm::vec3> LocalPositions() const {
        std::vector<glm::vec3> out;
        for (const auto& body : ragdoll->Rigidbodies()) out.push_back(body->GetTransform().LocalPosition());
        return out;
    }
    eng::Rigidbody& Root() { return *ragdoll->RootBody(); }

    TestScene scene;
    eng::SceneObject* character = nullptr;
    HumanoidRig rig;
    RagdollControl* ragdoll = nullptr;
};

TEST_F(RagdollControlTest, StartsAnimatedAndSwitchesBodiesCollidersAndAnimatorWithTheMode) {
    ASSERT_EQ(ragdoll->Rigidbodies().size(), static_cast<size_t>(kBoneCount));
    ASSERT_EQ(ragdoll->RootBody()->Owner().Name(), "Hips");
    auto colliders = rig.model->GetComponentsInChildren<eng::Collider>(true);
    ASSERT_EQ(colliders.size(), static_cast<size_t>(kBoneCount));
    for (bool on : {false, true, false, true}) {
        SCOPED_TRACE(on ? "ragdoll" : "animated");
        // The first pass makes no call and so checks the state the builder leaves behind; the
        // later ones check that switching works repeatedly in both directions.
        if (ragdoll->IsRagdoll() != on) ragdoll->SetActiveRagdoll(on);
        for (const auto& body : ragdoll->Rigidbodies())
            EXPECT_EQ(body->isKinematic, !on) << body->Owner().Name();
        for (eng::Collider* collider : colliders)
            EXPECT_EQ(collider->Enabled(), on) << collider->Owner().Name();
        EXPECT_EQ(rig.animator->Enabled(), !on);
    }
}

TEST_F(RagdollControlTest, BackInAnimatedModeTheRigStandsWhereItWasBuilt) {
    std::vector<glm::vec3> built = LocalPositions();
    ragdoll->SetActiveRagdoll(true);
    scene->RunFor(1.0);
    // One second of free fall is about 4.9 units, from 10.95 down to about 6, so the pose has
    // clearly moved before it is restored.
    ASSERT_LT(ragdoll->RootIK()->Position().y, 9.0f) << "the ragdoll fell";
    ragdoll->SetActiveRagdoll(false);
    std::vector<glm::vec3> now = LocalPositions();
    for (size_t i = 0; i < built.size(); ++i) {
        EXPECT_NEAR(now[i].x, built[i].x, 1e-5f) << i;
        EXPECT_NEAR(now[i].y, built[i].y, 1e-5f) << i;
        EXPECT_NEAR(now[i].z, built[i].z, 1e-5f) << i;
    }
    scene->RunFrames(3);
    EXPECT_NEAR(ragdoll->RootIK()->Position().y, 10.95f, 1e-3f) << "kinematic again: it stays";
}

TEST(RagdollControlSteerTest, SteersTheRootHorizontallyOnlyWhenFallingFastOrNearTheGround) {
    struct Case {
        const char* what;
        glm::vec3 velocity;
        bool ground;
        float lerp;
        glm::vec3 expected;
    };
    // The height of 99 is far from any velocity used here, so it would show at once if steering
    // touched y.
    const glm::vec3 target(10.0f, 99.0f, -10.0f);
    // Halfway from (1, 2) to (10, -10) in x and z is (5.5, -4). The factor is clamped to 0..1: 1.5
    // lands on the target instead of at 15, and -0.5 changes nothing. Falling at exactly -1 is
    // still too slow to steer, while -1.5 is enough.
    for (const Case& c : {Case{"rising, no ground", {1, 0.5f, 2}, false, 0.5f, {1, 0.5f, 2}},
                          Case{"falling at -1, no ground", {1, -1, 2}, false, 0.5f, {1, -1, 2}},
                          Case{"falling at -1.5", {1, -1.5f, 2}, false, 0.5f, {5.5f, -1.5f, -4}},
                          Case{"slow over ground", {1, 0.5f, 2}, true, 0.5f, {5.5f, 0.5f, -4}},
                          Case{"a tenth of the way", {0, -3, 0}, false, 0.1f, {1, -3, -1}},
                          Case{"lerp above 1", {0, -3, 0}, false, 1.5f, {10, -3, -10}},
                          Case{"lerp below 0", {1, -3, 2}, false, -0.5f, {1, -3, 2}}}) {
        SCOPED_TRACE(c.what);
        TestScene scene;
        eng::Physics::IgnoreLayerCollision(Layers::Player, Layers::Player);
        // The rig never touches the ground: only the steering ray sees it.
        eng::Physics::IgnoreLayerCollision(Layers::Player, Layers::Enviroment);
        eng::SceneObject* character = scene.Create("Character");
        character->GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
        HumanoidRigOptions options;
        options.layer = Layers::Player;
        options.groundMask = LayerMask::Of({Layers::Enviroment}).value;
        RagdollControl& ragdoll = *HumanoidRigBuilder::Build(character->GetTransform(), options).ragdoll;
        if (c.ground) {
            // Its top 0.9 below the hips (at 10.95): inside the 1-unit ray.
            eng::SceneObject* ground = scene.Create("Ground");
            ground->SetLayer(Layers::Enviroment);
            // A position is the box's centre, so half its height of 1 is taken from the wanted top
            // at 10.05.
            ground->GetTransform().SetPosition({0.0f, 10.05f - 0.5f, 0.0f});
            ground->AddComponent<eng::BoxCollider>()->size = {4.0f, 1.0f, 4.0f};
        }
        scene->RunFrames(1);
        ragdoll.SetActiveRagdoll(true);
        ragdoll.SetGravity(false);
        scene->RunFrames(2);

        // No frame runs between setting, steering and reading, so joints and physics cannot alter
        // the result.
        ragdoll.RootBody()->SetVelocity(c.velocity);
        ragdoll.SetVelocityRoot(target, c.lerp);
        glm::vec3 v = ragdoll.RootBody()->Velocity();
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
        EXPECT_FLOAT_EQ(v.y, c.expected.y) << "the vertical velocity is never steered";
        EXPECT_NEAR(v.z, c.expected.z, 1e-4f);
    }
}

TEST_F(RagdollControlTest, EverySlowDriftCapturesAFiftiethOfTheVelocityOfItsOwnStart) {
    Float();
    // The expected drift is 5 / 50 = 0.1 along z, then -10 / 50 = -0.2 along x. The second speed
    // uses another axis, so a velocity kept from the first drift would show up as 0.1 in z.
    for (glm::vec3 speed : {glm::vec3(0, 0, 5), glm::vec3(-10, 0, 0)}) {
        SCOPED_TRACE(speed.x);
        ragdoll->SetVelocity(speed);
        ragdoll->IsForceToStop = true;
        // Cleared before each drift so that the velocity is captured anew; the drift sets it again
        // once it has done so.
        ragdoll->IsVelocitySlowDownwed = false;
        scene->RunFor(0.5);
        EXPECT_TRUE(ragdoll->IsVelocitySlowDownwed);
        for (const auto& body : ragdoll->Rigidbodies()) {
            EXPECT_FALSE(body->useGravity);
            glm::vec3 v = body->Velocity();
            EXPECT_NEAR(v.x, speed.x / 50.0f, 0.02f) << body->Owner().Name();
            EXPECT_NEAR(v.z, speed.z / 50.0f, 0.02f) << body->Owner().Name();
        }
        // As the break sequence ends it: the drift stops, gravity comes back by a separate call.
        ragdoll->IsForceToStop = false;
        scene->RunFrames(2);
        EXPECT_FALSE(Root().useGravity) << "leaving the drift leaves gravity as it was";
    }
}

TEST_F(RagdollControlTest, APushIsAContinuousForceOnEveryBodyWhateverTheModeAsked) {
    Float();
    // A true impulse of 100 would give each body a momentum of 100, or 1100 in all, far from the
    // 22 expected below.
    ragdoll->AddForce({0.0f, 100.0f, 0.0f}, eng::ForceMode::Impulse);
    scene->RunFor(0.1);
    // A continuous force for one step, whatever mode is asked for: 100 N × 0.02 s on each of 11 bodies.
    glm::vec3 momentum(0.0f);
    // Momentum is summed over the whole rig because joints pass it between bodies of different
    // mass without changing the total.
    for (const auto& body : ragdoll->Rigidbodies()) momentum += body->mass * body->Velocity();
    EXPECT_NEAR(momentum.y, 11.0f * 100.0f * 0.02f, 1.0f);
}

}  // namespace
