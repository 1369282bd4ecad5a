/*
 * Checks which physics callbacks reach components, in which order, and what happens when a
 * callback changes the scene. EventLog components write each callback as a line of text into one
 * list shared by the test, which is then compared as a whole, so an extra, missing or misplaced
 * call fails. The fixture makes boxes without a rigidbody and balls with one, and time runs
 * through TestScene. Other tests change the layer matrix and watch whether a ball falls through
 * the ground.
 */
#include "fixtures/TestScene.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

// Records every physics callback into a list shared by the test, which outlives the components.
class EventLog : public eng::Component {
public:
    EventLog(std::shared_ptr<std::vector<std::string>> out) : _out(std::move(out)) {}
    // Optional action for a test, run from inside the collision callback and so while contacts are
    // still being reported.
    std::function<void()> onEnter;

    void OnCollisionEnter(const eng::Collision& c) override {
        // Noted before the action runs, so the enter line comes ahead of anything the action
        // causes, such as a destroy.
        Note("CollisionEnter", c.sceneObject->Name());
        if (onEnter) onEnter();
    }
    void OnCollisionExit(const eng::Collision& c) override { Note("CollisionExit", c.sceneObject->Name()); }
    void OnTriggerEnter(eng::Collider& other) override { Note("TriggerEnter", other.Owner().Name()); }
    void OnTriggerExit(eng::Collider& other) override { Note("TriggerExit", other.Owner().Name()); }
    void OnDestroy() override { _out->push_back(Owner().Name() + " destroyed"); }

private:
    // The receiver comes first, then the event, then the other object: "Ball CollisionEnter
    // Ground" is the ball hearing of the ground.
    void Note(const std::string& what, const std::string& other) {
        _out->push_back(Owner().Name() + " " + what + " " + other);
    }
    std::shared_ptr<std::vector<std::string>> _out;
};

class ContactDispatchTest : public ::testing::Test {
protected:
    eng::SceneObject* Box(const std::string& name, const glm::vec3& at, const glm::vec3& size) {
        eng::SceneObject* box = scene.Create(name);
        box->GetTransform().SetPosition(at);
        box->AddComponent<eng::BoxCollider>()->size = size;
        return box;
    }
    // The collider keeps its default radius. The tests count on 0.5: a ball at y = 0.5 rests on a
    // ground whose top is at 0.
    eng::SceneObject* Ball(const std::string& name, const glm::vec3& at) {
        eng::SceneObject* ball = scene.Create(name);
        ball->GetTransform().SetPosition(at);
        ball->AddComponent<eng::Rigidbody>();
        ball->AddComponent<eng::SphereCollider>();
        return ball;
    }

    TestScene scene;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
};

TEST_F(ContactDispatchTest, TriggerReportsEnterAndExitOnBothSidesAndNeverPushes) {
    eng::SceneObject* zone = Box("Zone", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    zone->GetComponent<eng::BoxCollider>()->isTrigger = true;
    zone->AddComponent<EventLog>(log);
    eng::SceneObject* ball = Ball("Ball", {-4.0f, 0.0f, 0.0f});
    auto* body = ball->GetComponent<eng::Rigidbody>();
    // With gravity off, any change in the ball's velocity would have to come from the trigger.
    body->useGravity = false;
    body->SetVelocity({5.0f, 0.0f, 0.0f});
    ball->AddComponent<EventLog>(log);

    // At speed 5 the ball covers 10 units in 2 seconds, from x = -4 through the zone between -1
    // and 1 to x = 6.
    scene->RunFor(2.0);

    EXPECT_THAT(*log, ElementsAre("Zone TriggerEnter Ball", "Ball TriggerEnter Zone", "Zone TriggerExit Ball",
                                  "Ball TriggerExit Zone"));
    EXPECT_NEAR(body->Velocity().x, 5.0f, 1e-4f);
    EXPECT_NEAR(ball->GetTransform().Position().x, 6.0f, 0.2f);
}

TEST_F(ContactDispatchTest, IgnoredLayerPairFallsThrough) {
    struct Case {
        int ignoredA, ignoredB;
        bool fallsThrough;
    };
    // The first two cases name the same pair in both orders, as the order must not matter. The
    // third ignores a pair that leaves out the ground's layer 9, so the ball has to land.
    for (Case c : {Case{8, 9, true}, Case{9, 8, true}, Case{8, 10, false}}) {
        // Each case needs a scene of its own: the third expects layers 8 and 9 to collide, so the
        // setting from the first two must not carry over.
        TestScene local;
        eng::Physics::IgnoreLayerCollision(c.ignoredA, c.ignoredB);
        EXPECT_TRUE(eng::Physics::GetIgnoreLayerCollision(c.ignoredB, c.ignoredA));
        eng::SceneObject* ground = local.Create("Ground");
        ground->SetLayer(9);
        ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<eng::BoxCollider>()->size = {10.0f, 1.0f, 10.0f};
        eng::SceneObject* ball = local.Create("Ball");
        ball->SetLayer(8);
        ball->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
        ball->AddComponent<eng::Rigidbody>();
        ball->AddComponent<eng::SphereCollider>();
        // A free fall of 1.5 seconds is about 11 units, so -2 clearly separates falling from lying
        // on the ground.
        local->RunFor(1.5);
        EXPECT_EQ(ball->GetTransform().Position().y < -2.0f, c.fallsThrough)
            << c.ignoredA << "/" << c.ignoredB;
    }
}

TEST_F(ContactDispatchTest, LayerMatrixChangedWhileTouchingReleasesTheBody) {
    Box("Ground", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f})->SetLayer(9);
    eng::SceneObject* ball = Ball("Ball", {0.0f, 0.5f, 0.0f});
    ball->SetLayer(8);
    // Lets the ball settle first, so the change below meets a contact that already exists and not
    // one about to form.
    scene->RunFor(1.0);
    eng::Physics::IgnoreLayerCollision(8, 9);
    scene->RunFor(1.0);
    EXPECT_LT(ball->GetTransform().Position().y, -2.0f);
}

TEST_F(ContactDispatchTest, ObjectDestroyedByItsOwnEnterGetsNoFurtherCallbacks) {
    eng::SceneObject* ground = Box("Ground", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
    ground->AddComponent<EventLog>(log);
    // The ball starts 0.1 above the ground, so the contact begins during the run, with both logs
    // attached.
    eng::SceneObject* ball = Ball("Ball", {0.0f, 0.6f, 0.0f});
    auto* ballLog = ball->AddComponent<EventLog>(log);
    ballLog->onEnter = [ball] { eng::SceneObject::Destroy(ball); };

    scene->RunFor(1.0);

    // The ground is told first, so it hears of the ball before the ball destroys itself. No
    // CollisionExit follows on either side.
    EXPECT_THAT(*log,
                ElementsAre("Ground CollisionEnter Ball", "Ball CollisionEnter Ground", "Ball destroyed"));
    // The ground's body is the one left; the ball's went with its object.
    EXPECT_EQ(scene->GetPhysics().BodyCount(), 1);
}

TEST_F(ContactDispatchTest, DestroyingTheSupportMidContactDropsThePairSilently) {
    eng::SceneObject* ground = Box("Ground", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
    ground->AddComponent<EventLog>(log);
    eng::SceneObject* ball = Ball("Ball", {0.0f, 0.5f, 0.0f});
    ball->AddComponent<EventLog>(log);
    scene->RunFor(0.5);
    // Removes the enter lines from the landing, so the list below holds just what the destroy
    // causes.
    log->clear();

    eng::SceneObject::Destroy(ground);
    scene->RunFor(1.0);

    // The ball gets no CollisionExit for the lost support. A component that counts its contacts
    // can't rely on an exit for each enter.
    EXPECT_THAT(*log, ElementsAre("Ground destroyed"));
    EXPECT_LT(ball->GetTransform().Position().y, -1.0f);
}

TEST_F(ContactDispatchTest, ColliderDisabledDuringDispatchStillLetsTheStepFinish) {
    // The ground has no log here, so the list shows the balls' side alone.
    eng::SceneObject* ground = Box("Ground", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
    // A and B start at the same height, so they reach the ground in the same step.
    eng::SceneObject* first = Ball("A", {-2.0f, 0.6f, 0.0f});
    eng::SceneObject* second = Ball("B", {2.0f, 0.6f, 0.0f});
    auto* firstLog = first->AddComponent<EventLog>(log);
    second->AddComponent<EventLog>(log);
    // Disables the ground while B's callback is still waiting, so the dispatch has to cope with a
    // contact whose collider has just been switched off. The list expected below has no exit line
    // for either ball.
    firstLog->onEnter = [ground] { ground->GetComponent<eng::BoxCollider>()->SetEnabled(false); };

    scene->RunFor(1.0);

    // Both landed in the same step; the second still hears of it, then both fall.
    EXPECT_THAT(*log, ElementsAre("A CollisionEnter Ground", "B CollisionEnter Ground"));
    EXPECT_LT(second->GetTransform().Position().y, -1.0f);
}

}  // namespace
