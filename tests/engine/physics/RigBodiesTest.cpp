// What a character rig asks of the physics: bodies nested in one hierarchy, a push in the frame a
// body stops being kinematic, and convex shapes for cylinders and wedges.
#include "fixtures/TestScene.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

eng::Rigidbody* Ball(eng::SceneObject& object, float radius = 0.1f) {
    object.AddComponent<eng::SphereCollider>()->radius = radius;
    return object.AddComponent<eng::Rigidbody>();
}

TEST(RigBodiesTest, NestedBodiesFallTogetherWhateverTheirCreationOrder) {
    TestScene scene;
    eng::SceneObject* parent = scene.Create("Parent");
    parent->GetTransform().SetPosition({0, 10, 0});
    // The child's body is made first, so a write in creation order would move it twice.
    eng::SceneObject* child = eng::SceneObject::Create("Child", &parent->GetTransform());
    child->GetTransform().SetLocalPosition({2, 0, 0});
    Ball(*child);
    Ball(*parent);
    scene->RunFor(1.0f);
    float parentY = parent->GetTransform().Position().y;
    EXPECT_LT(parentY, 6.0f);
    EXPECT_NEAR(child->GetTransform().Position().y, parentY, 1e-3f);
    EXPECT_NEAR(child->GetTransform().Position().x, 2.0f, 1e-3f);
}

TEST(RigBodiesTest, ForceAddedAsABodyStopsBeingKinematicActsOnItsFirstStep) {
    TestScene scene;
    eng::SceneObject* object = scene.Create("Body");
    eng::Rigidbody* body = Ball(*object);
    body->isKinematic = true;
    body->useGravity = false;
    scene->RunFrames(3);
    body->isKinematic = false;
    body->AddForce({50, 0, 0});  // 1 kg: 50 m/s² for one 0.02 s step
    scene->RunFrames(2);
    EXPECT_NEAR(body->Velocity().x, 1.0f, 0.05f);
}

TEST(RigBodiesTest, BallRollsDownAWedgeAndStandsOnACylinder) {
    TestScene scene;
    eng::SceneObject* ramp = scene.Create("Ramp");
    ramp->GetTransform().SetLocalScale({4, 2, 4});
    ramp->AddComponent<eng::MeshCollider>()->points = eng::MeshCollider::RampPoints();
    eng::SceneObject* ball = scene.Create("Ball");
    ball->GetTransform().SetPosition({0, 1.5f, 1.0f});
    Ball(*ball, 0.2f);

    eng::SceneObject* post = scene.Create("Post");
    post->GetTransform().SetPosition({10, 0, 0});
    post->GetTransform().SetLocalScale({1, 2, 1});
    post->AddComponent<eng::MeshCollider>()->points = eng::MeshCollider::CylinderPoints();
    eng::SceneObject* top = scene.Create("OnPost");
    top->GetTransform().SetPosition({10, 1.6f, 0});
    Ball(*top, 0.2f);

    scene->RunFor(0.8f);
    // The wedge rises toward +z, so the ball ends lower and further toward -z.
    EXPECT_LT(ball->GetTransform().Position().z, 0.5f);
    EXPECT_LT(ball->GetTransform().Position().y, 1.3f);
    EXPECT_NEAR(top->GetTransform().Position().y, 1.2f, 0.05f);
}

}  // namespace

namespace {

// A box resting on a 15 degree slope of the given friction; returns how far it slid in a second.
float SlideOnSlope(float friction) {
    TestScene scene;
    eng::SceneObject* slope = scene.Create("Slope");
    slope->GetTransform().SetEulerAngles({15, 0, 0});
    slope->AddComponent<eng::BoxCollider>()->size = {4, 0.2f, 8};
    eng::SceneObject* box = scene.Create("Box");
    box->GetTransform().SetEulerAngles({15, 0, 0});
    box->GetTransform().SetPosition(slope->GetTransform().Up() * 0.35f);
    auto* collider = box->AddComponent<eng::BoxCollider>();
    collider->size = glm::vec3(0.5f);
    collider->friction = friction;
    box->AddComponent<eng::Rigidbody>();
    glm::vec3 start = box->GetTransform().Position();
    scene->RunFor(1.0f);
    return glm::length(box->GetTransform().Position() - start);
}

TEST(RigBodiesTest, FrictionDecidesWhetherABodyRestsOnASlopeAndBouncinessMakesItRebound) {
    EXPECT_LT(SlideOnSlope(0.6f), 0.05f);  // 0.6 x 0.6 holds on 15 degrees
    EXPECT_GT(SlideOnSlope(0.2f), 0.5f);   // 0.2 x 0.6 does not

    TestScene scene;
    eng::SceneObject* floor = scene.Create("Floor");
    auto* floorCollider = floor->AddComponent<eng::BoxCollider>();
    floorCollider->size = {4, 0.2f, 4};
    floorCollider->bounciness = 1.0f;
    eng::SceneObject* ball = scene.Create("Ball");
    ball->GetTransform().SetPosition({0, 2, 0});
    eng::Rigidbody* body = Ball(*ball, 0.2f);
    ball->GetComponent<eng::SphereCollider>()->bounciness = 0.8f;
    float highest = 0.0f;
    bool landed = false;
    for (int frame = 0; frame < 120; ++frame) {
        scene->RunFrames(1);
        landed = landed || body->Velocity().y > 0.5f;
        if (landed) highest = std::max(highest, ball->GetTransform().Position().y);
    }
    EXPECT_GT(highest, 1.0f);  // a dead drop would stay on the floor
}

}  // namespace
