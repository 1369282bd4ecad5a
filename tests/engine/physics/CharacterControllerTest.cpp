/*
 * Walks a capsule character against floors, walls, steps and slopes made of box colliders, and
 * checks where it ends up. Each Move call is one whole step: it moves the transform at once and
 * updates isGrounded and velocity, so many steps can be taken without running frames. The expected
 * positions follow from the box faces, the capsule's radius and a small skin gap. The last test
 * checks what the controller passes through and how rays see it.
 */
#include "fixtures/TestScene.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

constexpr float kStep = 0.05f;  // forward per frame, a brisk walk at 60 fps

class CharacterControllerTest : public ::testing::Test {
protected:
    // The size is set on the collider and not as a scale on the transform. The tilt turns the box
    // about the x axis through its centre.
    eng::SceneObject* Box(const glm::vec3& center, const glm::vec3& size, float tiltDegrees = 0.0f) {
        eng::SceneObject* box = scene.Create("Box");
        box->GetTransform().SetPosition(center);
        box->GetTransform().SetRotation(glm::angleAxis(glm::radians(tiltDegrees), glm::vec3(1, 0, 0)));
        box->AddComponent<eng::BoxCollider>()->size = size;
        return box;
    }
    // A 1 x 2 capsule standing with its feet at `feet`.
    eng::CharacterController* Character(const glm::vec3& feet) {
        eng::SceneObject* object = scene.Create("Character");
        // The transform sits at the capsule's centre, half its height of 2 above the feet.
        object->GetTransform().SetPosition(feet + glm::vec3(0.0f, 1.0f, 0.0f));
        auto* controller = object->AddComponent<eng::CharacterController>();
        scene->RunFrames(1);
        return controller;
    }
    // Walks along +z with a downward pull each frame, as the player does.
    void Walk(eng::CharacterController* c, int frames) {
        // The pull of 1.5 is far larger than the forward step, so the floor has to stop a strong
        // downward move on each call.
        for (int i = 0; i < frames; ++i) c->Move({0.0f, -1.5f, kStep});
    }
    glm::vec3 Feet(eng::CharacterController* c) {
        return c->GetTransform().Position() - glm::vec3(0.0f, 1.0f, 0.0f);
    }

    TestScene scene;
};

TEST_F(CharacterControllerTest, WalkingAlongALedgeStaysGroundedThenWalksOffTheEdge) {
    Box({0.0f, -0.5f, 0.0f}, {4.0f, 1.0f, 4.0f});  // top at 0, edge at z = 2
    eng::CharacterController* c = Character({0.0f, 0.0f, 0.0f});
    // isGrounded tells the result of the last Move, so one is needed before the loop can test it.
    c->Move({0.0f, -1.0f, 0.0f});
    ASSERT_TRUE(c->isGrounded);
    EXPECT_NEAR(Feet(c).y, 0.0f, c->skinWidth + 0.01f);

    int frames = 0;
    // The edge is 2 / 0.05 = 40 steps away; the limit of 200 ends the loop if the character never
    // leaves the ledge.
    while (c->isGrounded && frames < 200) {
        c->Move({0.0f, -1.5f, kStep});
        ++frames;
        // Height is checked only up to the edge, as the capsule's round bottom may dip once its
        // centre has passed it.
        if (c->isGrounded && c->GetTransform().Position().z < 2.0f) {
            EXPECT_NEAR(Feet(c).y, 0.0f, c->skinWidth + 0.02f) << "frame " << frames;
        }
    }
    ASSERT_FALSE(c->isGrounded);
    // It leaves once its centre is past the edge, not before and not a body length later.
    float z = c->GetTransform().Position().z;
    EXPECT_GT(z, 2.0f);
    EXPECT_LT(z, 2.0f + c->radius + 0.1f);
    // The loop stops at the first Move that ends off the ground, so this drop shows that its pull
    // was carried out.
    EXPECT_LT(Feet(c).y, -0.5f);
    // Velocity is the distance moved over the frame time: 0.05 in a sixtieth of a second is 3 per
    // second.
    EXPECT_NEAR(c->velocity.z, kStep / eng::Time::deltaTime(), 0.5f);
}

TEST_F(CharacterControllerTest, AWallStopsItAndItSlidesAlongAnAngledOne) {
    Box({0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    Box({0.0f, 1.5f, 3.0f}, {20.0f, 3.0f, 1.0f});  // face at z = 2.5
    eng::CharacterController* c = Character({0.0f, 0.0f, 0.0f});
    // 100 steps would cover 5 units, twice the distance to the wall, so it is the wall that ends
    // the walk.
    Walk(c, 100);
    EXPECT_TRUE(c->isGrounded);
    EXPECT_NEAR(c->GetTransform().Position().z, 2.5f - c->radius, c->skinWidth + 0.02f);
    EXPECT_NEAR(Feet(c).y, 0.0f, c->skinWidth + 0.02f);

    // Pushing diagonally into the wall keeps the sideways part of the motion.
    float x0 = c->GetTransform().Position().x;
    for (int i = 0; i < 20; ++i) c->Move({kStep, -1.5f, kStep});
    // 20 steps of 0.05 make 1 unit sideways, and nearly all of it must remain while the wall
    // blocks the forward part.
    EXPECT_NEAR(c->GetTransform().Position().x - x0, 20 * kStep, 0.05f);
    EXPECT_LT(c->GetTransform().Position().z, 2.5f - c->radius + 0.01f);
}

TEST_F(CharacterControllerTest, ClimbsAStepUpToStepOffsetOnly) {
    struct Case {
        float stepHeight;
        bool climbs;
    };
    Box({0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 20.0f});
    float lane = 0.0f;  // each case on its own strip of the floor
    // The heights lie on both sides of the 0.3 step offset, with 0.25 and 0.45 the nearest.
    for (Case k : {Case{0.15f, true}, Case{0.25f, true}, Case{0.45f, false}, Case{0.8f, false}}) {
        lane += 10.0f;
        // Centred at half its height, the block stands on the floor and reaches from z = 2 to 6.
        Box({lane, k.stepHeight * 0.5f, 4.0f}, {4.0f, k.stepHeight, 4.0f});  // face at z = 2
        eng::CharacterController* c = Character({lane, 0.0f, 0.0f});
        // The cases depend on this default, so a change to it fails here first.
        ASSERT_FLOAT_EQ(c->stepOffset, 0.3f);
        // 100 steps lead to about z = 5, which is still on top of the block; a blocked character
        // stays in front of z = 2.
        Walk(c, 100);
        EXPECT_TRUE(c->isGrounded) << k.stepHeight;
        if (k.climbs) {
            EXPECT_NEAR(Feet(c).y, k.stepHeight, c->skinWidth + 0.02f) << k.stepHeight;
            EXPECT_GT(c->GetTransform().Position().z, 4.0f) << k.stepHeight;
        } else {
            EXPECT_NEAR(Feet(c).y, 0.0f, c->skinWidth + 0.02f) << k.stepHeight;
            EXPECT_LT(c->GetTransform().Position().z, 2.0f) << k.stepHeight;
        }
    }
}

TEST_F(CharacterControllerTest, OnlySlopesWithinSlopeLimitAreWalkable) {
    struct Case {
        float degrees;
        bool walkable;
    };
    float lane = 0.0f;
    for (Case k : {Case{20.0f, true}, Case{40.0f, true}, Case{55.0f, false}, Case{70.0f, false}}) {
        lane += 10.0f;
        // A slab tilted about x: it rises toward -z.
        Box({lane, 0.0f, 0.0f}, {4.0f, 1.0f, 20.0f}, k.degrees);
        eng::CharacterController* c = Character({lane, 3.0f, 0.0f});
        // Five pulls of up to 1.5 are more than enough to bring the character down from its start
        // above the slab.
        for (int i = 0; i < 5; ++i) c->Move({0.0f, -1.5f, 0.0f});
        float y0 = c->GetTransform().Position().y;
        // A small pull tells the slopes apart: on a walkable one the character stays put, on a
        // steep one the pull turns into a slide.
        c->Move({0.0f, -0.2f, 0.0f});
        EXPECT_EQ(c->isGrounded, k.walkable) << k.degrees;
        if (k.walkable)
            EXPECT_NEAR(c->GetTransform().Position().y, y0, 1e-3f) << k.degrees;
        else
            EXPECT_LT(c->GetTransform().Position().y, y0 - 0.05f) << k.degrees << ": slides down";
        // Walking up it: walkable slopes are climbed, steep ones only by the step offset at most.
        float start = c->GetTransform().Position().y;
        for (int i = 0; i < 40; ++i) c->Move({0.0f, -0.2f, -kStep});
        // 40 steps cover 2 units forward. At 20 degrees that is a rise of about 0.73, and half of
        // it is asked for, which leaves room for motion lost along the slope.
        float gained = c->GetTransform().Position().y - start;
        if (k.walkable)
            EXPECT_GT(gained, 0.5f * 40 * kStep * std::tan(glm::radians(k.degrees))) << k.degrees;
        else
            EXPECT_LT(gained, 0.05f) << k.degrees;
    }
}

TEST_F(CharacterControllerTest, IgnoresTriggersIgnoredLayersAndDynamicBodiesAndIsRayHitWhileEnabled) {
    Box({0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    eng::SceneObject* trigger = Box({0.0f, 1.0f, 2.0f}, {20.0f, 2.0f, 0.5f});
    trigger->GetComponent<eng::BoxCollider>()->isTrigger = true;
    eng::SceneObject* ghostWall = Box({0.0f, 1.0f, 4.0f}, {20.0f, 2.0f, 0.5f});
    ghostWall->SetLayer(5);
    // The character was given no layer, so the test counts on new objects being in layer 0.
    eng::Physics::IgnoreLayerCollision(0, 5);
    Box({0.0f, 1.0f, 6.0f}, {20.0f, 2.0f, 0.5f});  // face at z = 5.75
    eng::CharacterController* c = Character({0.0f, 0.0f, 0.0f});
    // 200 steps could cover 10 units, so the character reaches the third wall only if the trigger
    // and the ghost wall let it through.
    Walk(c, 200);
    EXPECT_NEAR(c->GetTransform().Position().z, 5.75f - c->radius, c->skinWidth + 0.02f);

    scene->RunFrames(2);
    eng::RaycastHit hit;
    // The ray runs along x at about z = 5.25, between the ghost wall, which ends at 4.25, and the
    // last wall, which starts at 5.75. The controller is the only collider in its way.
    glm::vec3 from = c->GetTransform().Position() + glm::vec3(-5.0f, 0.0f, 0.0f);
    ASSERT_TRUE(eng::Physics::Raycast(from, {1, 0, 0}, 10.0f, eng::Physics::AllLayers, hit));
    EXPECT_EQ(hit.collider, c);
    c->SetEnabled(false);
    scene->RunFrames(1);
    EXPECT_FALSE(eng::Physics::Raycast(from, {1, 0, 0}, 10.0f, eng::Physics::AllLayers, hit));
    glm::vec3 before = c->GetTransform().Position();
    // Moves back from the wall, where the way is clear, so the unchanged position comes from the
    // controller being disabled.
    c->Move({0.0f, 0.0f, -1.0f});
    EXPECT_EQ(c->GetTransform().Position(), before);
}

}  // namespace
