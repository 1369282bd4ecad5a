/*
 * Drops simple bodies under gravity and checks where they end up, how fast they move and which
 * contacts they report. Most tests build a scene from the fixture's ground and ball, run it for
 * some simulated time, then compare positions with values worked out by hand. Changes made between
 * runs, such as a moved transform, a new gravity or a time scale, have to show in the steps that
 * follow. The arithmetic rests on a fixed step of 0.02 s and gravity of 9.81.
 */
#include "fixtures/TestScene.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

// Counts the contact callbacks of the object it is added to. Speed and normal are overwritten at
// each enter, so they describe the latest one.
class ContactLog : public eng::Component {
public:
    int enters = 0, stays = 0, exits = 0;
    float enterSpeed = 0.0f;
    glm::vec3 enterNormal{0.0f};

    void OnCollisionEnter(const eng::Collision& c) override {
        ++enters;
        enterSpeed = glm::length(c.relativeVelocity);
        enterNormal = c.normal;
    }
    void OnCollisionStay(const eng::Collision&) override { ++stays; }
    void OnCollisionExit(const eng::Collision&) override { ++exits; }
};

// GoogleTest makes a new fixture for each test, so bodies from one test never meet those of
// another.
class RigidbodyTest : public ::testing::Test {
protected:
    // `top` is the height of the upper face, not of the centre: with top 0 and thickness 1 the box
    // is centred at -0.5. It gets no Rigidbody, which makes it a static body.
    eng::SceneObject* Ground(float top = 0.0f, float thickness = 1.0f) {
        eng::SceneObject* ground = scene.Create("Ground");
        ground->GetTransform().SetPosition({0.0f, top - thickness * 0.5f, 0.0f});
        ground->AddComponent<eng::BoxCollider>()->size = {20.0f, thickness, 20.0f};
        return ground;
    }
    // `at` is the centre, so a ball of the default radius resting on ground with its top at 0 sits
    // at y = 0.5.
    eng::SceneObject* Ball(const glm::vec3& at, float radius = 0.5f) {
        eng::SceneObject* ball = scene.Create("Ball");
        ball->GetTransform().SetPosition(at);
        ball->AddComponent<eng::Rigidbody>();
        ball->AddComponent<eng::SphereCollider>()->radius = radius;
        return ball;
    }
    // Positive when the body went down. It runs the whole scene, so everything else in it moves on
    // as well.
    float FallOver(eng::SceneObject* body, double seconds) {
        float y0 = body->GetTransform().Position().y;
        scene->RunFor(seconds);
        return y0 - body->GetTransform().Position().y;
    }

    TestScene scene;
};

TEST_F(RigidbodyTest, DroppedSphereLandsAndReportsItsImpactSpeed) {
    Ground();
    eng::SceneObject* ball = Ball({0.0f, 5.5f, 0.0f});
    auto* log = ball->AddComponent<ContactLog>();

    // The centre falls 5 m, from 5.5 to 0.5, in about 1 s; the rest of the time the ball lies
    // still and gathers stay callbacks.
    scene->RunFor(2.5);

    EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.03f);
    // One enter and no exit: neither a bounce nor a flickering contact is allowed while the ball
    // settles.
    EXPECT_EQ(log->enters, 1);
    EXPECT_GT(log->stays, 10);
    EXPECT_EQ(log->exits, 0);
    // From v² = 2gh with h = 5, about 9.9 m/s. The margin of 5% covers the fixed steps, each of
    // which adds about 0.2 m/s.
    float expected = std::sqrt(2.0f * 9.81f * 5.0f);
    EXPECT_NEAR(log->enterSpeed, expected, expected * 0.05f);
    EXPECT_NEAR(log->enterNormal.y, 1.0f, 1e-3f);  // from the ground toward the ball

    // Lifted away by game code: the contact ends at the next step.
    ball->GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    scene->RunFrames(3);
    EXPECT_EQ(log->exits, 1);
    EXPECT_GT(ball->GetTransform().Position().y, 4.5f);
}

TEST_F(RigidbodyTest, BothObjectsOfAContactReceiveIt) {
    eng::SceneObject* ground = Ground();
    auto* groundLog = ground->AddComponent<ContactLog>();
    Ball({0.0f, 1.0f, 0.0f});
    scene->RunFor(1.0);
    EXPECT_EQ(groundLog->enters, 1);
    EXPECT_NEAR(groundLog->enterNormal.y, -1.0f, 1e-3f);  // toward the ground this time
}

TEST_F(RigidbodyTest, StaticBodyFollowsItsTransform) {
    eng::SceneObject* ground = Ground();
    eng::SceneObject* ball = Ball({0.0f, 0.5f, 0.0f});
    scene->RunFor(3.0);  // long enough for the ball to fall asleep
    ASSERT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.03f);

    // The ground's top drops to -10, so the sleeping ball has to be woken. A free fall of one
    // second is about 4.9 m, which takes it well past -1 but not yet to the ground.
    ground->GetTransform().SetPosition({0.0f, -10.5f, 0.0f});
    scene->RunFor(1.0);
    EXPECT_LT(ball->GetTransform().Position().y, -1.0f);
}

// A solid that game code moves into the path of a fall is met at its new place, by the falling
// body and by a ray, and no longer at its old one (the broadphase's bounds follow it).
TEST_F(RigidbodyTest, AStaticBodyMovedIntoThePathOfAFallIsMetThere) {
    // Starts out spanning x from 40 to 60, nowhere near the ball's path at x = 0.
    eng::SceneObject* shelf = scene.Create("Shelf");
    shelf->GetTransform().SetPosition({50.0f, -0.5f, 0.0f});
    shelf->AddComponent<eng::BoxCollider>()->size = {20.0f, 1.0f, 20.0f};
    eng::SceneObject* ball = Ball({0.0f, 5.0f, 0.0f});
    // Steps the world with the shelf at its old place first, so that the move below changes a body
    // the physics already holds.
    scene->RunFor(0.2);
    shelf->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    scene->RunFor(2.0);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.05f);
    eng::RaycastHit hit;
    // The ray goes up from below and meets the shelf's underside at y = -1 before the ball resting
    // on top, so the nearest hit has to be the shelf.
    ASSERT_TRUE(eng::Physics::Raycast({0.0f, -5.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 10.0f, ~0u, hit));
    EXPECT_EQ(&hit.collider->Owner(), shelf);
    EXPECT_FALSE(eng::Physics::Raycast({50.0f, -5.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 10.0f, ~0u, hit));
}

TEST_F(RigidbodyTest, GravityScaledAtRunTimeHalvesTheFall) {
    eng::SceneObject* ball = Ball({0.0f, 100.0f, 0.0f});
    float full = FallOver(ball, 1.0);

    // The second fall must also start from rest for the two distances to compare. The height need
    // not be reset, as there is nothing below to hit.
    ball->GetComponent<eng::Rigidbody>()->SetVelocity({0.0f, 0.0f, 0.0f});
    eng::Physics::SetGravity(eng::Physics::Gravity() * 0.5f);
    float half = FallOver(ball, 1.0);

    EXPECT_NEAR(eng::Physics::Gravity().y, -9.81f * 0.5f, 1e-5f);
    EXPECT_NEAR(half / full, 0.5f, 0.01f);
}

TEST_F(RigidbodyTest, TimeScaleSlowsOrStopsTheSimulation) {
    eng::SceneObject* ball = Ball({0.0f, 100.0f, 0.0f});
    eng::Time::setTimeScale(0.0f);
    // Compared exactly: at scale 0 not even one step may run.
    EXPECT_EQ(FallOver(ball, 1.0), 0.0f);

    // 1 s at 0.7 is the same 35 fixed steps as 0.7 s at full speed.
    eng::Time::setTimeScale(0.7f);
    float slowed = FallOver(ball, 1.0);
    // The comparison holds only if a new scene runs at full speed, untouched by the 0.7 set just
    // before.
    TestScene reference;
    eng::SceneObject* other = reference.Create("Ball");
    other->GetTransform().SetPosition({0.0f, 100.0f, 0.0f});
    other->AddComponent<eng::Rigidbody>();
    other->AddComponent<eng::SphereCollider>();
    reference->RunFor(0.7);
    EXPECT_NEAR(slowed, 100.0f - other->GetTransform().Position().y, 1e-4f);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirRule) {
    struct Case {
        eng::ForceMode mode;
        float expectedVelocityX;  // mass 2, push 4, after one 0.02 s step
    };
    // With mass 2 and push 4 the results are 0.04, 0.08, 2 and 4 m/s: the first two modes are
    // multiplied by the step time, and only Force and Impulse are divided by the mass.
    for (Case c :
         {Case{eng::ForceMode::Force, 4.0f / 2.0f * 0.02f}, Case{eng::ForceMode::Acceleration, 4.0f * 0.02f},
          Case{eng::ForceMode::Impulse, 4.0f / 2.0f}, Case{eng::ForceMode::VelocityChange, 4.0f}}) {
        eng::SceneObject* ball = Ball({0.0f, 50.0f, 0.0f});
        auto* body = ball->GetComponent<eng::Rigidbody>();
        body->mass = 2.0f;
        scene->RunFrames(2);  // the mass applies at the next step
        // Clears the speed picked up while the mass was being applied, so that what is measured
        // comes from the push and the one step after it.
        body->SetVelocity({0.0f, 0.0f, 0.0f});
        body->AddForce({4.0f, 0.0f, 0.0f}, c.mode);
        // A frame of exactly one fixed step; a second step would let gravity and any lasting force
        // act twice.
        scene->Frame(0.02);
        EXPECT_NEAR(body->Velocity().x, c.expectedVelocityX, 1e-4f) << static_cast<int>(c.mode);
        eng::SceneObject::Destroy(ball);
        // Lets the removal go through before the next case puts its ball at the same spot, where
        // the two would collide.
        scene->RunFrames(1);
    }
}

// There is no ground here, so a body that gravity could reach would be almost 5 m lower after the
// second.
TEST_F(RigidbodyTest, FrozenAxesDoNotMoveAndKinematicBodiesIgnoreGravity) {
    eng::SceneObject* frozen = Ball({0.0f, 10.0f, 0.0f});
    frozen->GetComponent<eng::Rigidbody>()->constraints = eng::RigidbodyConstraints::FreezePositionY;
    eng::SceneObject* kinematic = Ball({5.0f, 10.0f, 0.0f});
    kinematic->GetComponent<eng::Rigidbody>()->isKinematic = true;
    scene->RunFor(1.0);
    EXPECT_FLOAT_EQ(frozen->GetTransform().Position().y, 10.0f);
    EXPECT_FLOAT_EQ(kinematic->GetTransform().Position().y, 10.0f);
}

// A 5 cm slab and a thin bone falling at 40 m/s: at 50 Hz the bone is above the slab in one step
// and below it in the next, so only the swept test can see the hit.
TEST_F(RigidbodyTest, ContinuousDetectionStopsAThinBoneTunnellingThroughASlab) {
    for (auto mode : {eng::CollisionDetectionMode::Discrete, eng::CollisionDetectionMode::Continuous}) {
        // Each mode gets a scene of its own, so the bone and slab of the first run cannot disturb
        // the second.
        TestScene local;
        eng::SceneObject* slab = local.Create("Slab");
        slab->AddComponent<eng::BoxCollider>()->size = {4.0f, 0.05f, 4.0f};
        eng::SceneObject* bone = local.Create("Bone");
        bone->GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
        auto* body = bone->AddComponent<eng::Rigidbody>();
        body->collisionDetectionMode = mode;
        auto* capsule = bone->AddComponent<eng::CapsuleCollider>();
        capsule->radius = 0.05f;
        capsule->height = 0.4f;
        capsule->direction = 0;
        // At 0.8 m a step the centre goes from 2 to about 1.2, 0.4 and then -0.4. The shapes touch
        // only within 0.075 of the slab's centre (0.025 of slab plus 0.05 of bone), so no step
        // ends in contact.
        body->SetVelocity({0.0f, -40.0f, 0.0f});
        local->RunFor(1.0);
        float y = bone->GetTransform().Position().y;
        if (mode == eng::CollisionDetectionMode::Continuous) {
            // A stopped bone rests near 0.075; the upper limit also rules out one thrown back up.
            EXPECT_GT(y, 0.0f);
            EXPECT_LT(y, 0.3f);
        } else {
            EXPECT_LT(y, -1.0f);
        }
    }
}

}  // namespace
