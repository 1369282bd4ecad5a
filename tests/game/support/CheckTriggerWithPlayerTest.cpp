/*
 * Checks that a trigger zone runs its action when the player comes in, and only then. The fixture
 * puts a counting action on the zone; each test throws a tagged ball right through it and reads
 * the count.
 */
#include "fixtures/TestScene.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/support/CheckTriggerWithPlayer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CheckTriggerWithPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::SceneObject* zone = scene.Create("Zone");
        auto* box = zone->AddComponent<eng::BoxCollider>();
        box->size = {2, 2, 2};
        box->isTrigger = true;
        check = zone->AddComponent<CheckTriggerWithPlayer>();
        check->OnTriggerWithPlayer = [this] { ++calls; };
    }
    // A ball flying through the zone, tagged as given.
    void Throw(const std::string& tag) {
        eng::SceneObject* ball = scene.Create("Ball");
        ball->SetTag(tag);
        ball->GetTransform().SetPosition({-5, 0, 0});
        auto* body = ball->AddComponent<eng::Rigidbody>();
        // Without gravity the ball keeps its height and cannot drop past the zone.
        body->useGravity = false;
        ball->AddComponent<eng::SphereCollider>()->radius = 0.3f;
        body->SetVelocity({10, 0, 0});
        // At 10 units a second from x = -5 the ball touches the box's near side at -1.3 after
        // about 0.37 s and is clear at 1.3 after about 0.63 s, so 1.5 s covers entering, staying
        // and leaving.
        scene->RunFor(1.5);
    }

    TestScene scene;
    CheckTriggerWithPlayer* check = nullptr;
    int calls = 0;
};

TEST_F(CheckTriggerWithPlayerTest, ThePlayerEnteringRunsTheActionOnce) {
    Throw("Player");
    EXPECT_EQ(calls, 1) << "once on entering, not again while inside or on leaving";
}

TEST_F(CheckTriggerWithPlayerTest, AnythingElseEnteringRunsNothing) {
    Throw("Untagged");
    Throw("Npc");
    EXPECT_EQ(calls, 0);
}

TEST_F(CheckTriggerWithPlayerTest, WithNoActionThePlayerPassesQuietly) {
    // Calling an empty std::function would throw, so getting through the throw is the real check
    // here.
    check->OnTriggerWithPlayer = nullptr;
    Throw("Player");
    EXPECT_EQ(calls, 0);
}

}  // namespace
