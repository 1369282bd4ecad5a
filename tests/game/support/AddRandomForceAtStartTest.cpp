#include "fixtures/TestScene.h"

#include "engine/core/Rng.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/support/AddRandomForceAtStart.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

class AddRandomForceAtStartTest : public ::testing::Test {
protected:
    // A weightless ball of 2 kg that gets one push before its first frame.
    AddRandomForceAtStart* Ball(const glm::vec3& a, const glm::vec3& b, float force) {
        eng::SceneObject* ball = scene.Create("Debris");
        ball->SetActive(false);
        body = ball->AddComponent<eng::Rigidbody>();
        body->mass = 2.0f;
        body->useGravity = false;
        ball->AddComponent<eng::SphereCollider>();
        auto* push = ball->AddComponent<AddRandomForceAtStart>();
        push->_dirRandom1 = a;
        push->_dirRandom2 = b;
        push->_forceValue = force;
        ball->SetActive(true);
        return push;
    }

    TestScene scene;
    eng::Rigidbody* body = nullptr;
};

TEST_F(AddRandomForceAtStartTest, OnePushOfTheForceAlongTheNormalisedDirection) {
    AddRandomForceAtStart* push = Ball({3, 0, 4}, {3, 0, 4}, 50.0f);
    scene->RunFor(0.5);
    EXPECT_NEAR(glm::length(push->Direction() - glm::vec3(0.6f, 0, 0.8f)), 0.0f, 1e-5f);
    // A force for one physics step: 50 N on 2 kg for 0.02 s is 0.5 m/s, and no more after it.
    glm::vec3 v = body->Velocity();
    EXPECT_NEAR(v.x, 0.3f, 0.01f);
    EXPECT_NEAR(v.y, 0.0f, 0.01f);
    EXPECT_NEAR(v.z, 0.4f, 0.01f);
}

TEST_F(AddRandomForceAtStartTest, EachComponentIsDrawnBetweenTheTwoVectorsFromTheSeededGenerator) {
    eng::Random::InitState(11);
    AddRandomForceAtStart* first = Ball({-1, 2, 5}, {1, 3, 6}, 10.0f);
    scene->RunFrames(2);
    glm::vec3 d = first->Direction();
    EXPECT_NEAR(glm::length(d), 1.0f, 1e-5f);
    // Before normalising, y lay in [2, 3] and z in [5, 6]: both positive, z the larger.
    EXPECT_GT(d.y, 0.0f);
    EXPECT_GT(d.z, d.y);

    eng::Random::InitState(11);
    AddRandomForceAtStart* again = Ball({-1, 2, 5}, {1, 3, 6}, 10.0f);
    scene->RunFrames(2);
    EXPECT_EQ(again->Direction(), d) << "the same seed, the same direction";
}

TEST_F(AddRandomForceAtStartTest, ADirectionTooShortToNormaliseGivesNoPush) {
    AddRandomForceAtStart* push = Ball({0, 0, 0}, {0, 0, 0}, 1000.0f);
    scene->RunFor(0.5);
    EXPECT_EQ(push->Direction(), glm::vec3(0.0f));
    EXPECT_EQ(body->Velocity(), glm::vec3(0.0f));
}

}  // namespace
