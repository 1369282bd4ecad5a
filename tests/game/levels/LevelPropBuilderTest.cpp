/*
 * Builds levels from JSON text held in the tests, runs them under the engine's physics and checks
 * how the resulting objects behave. Build parses the text, registers the scene and loads it; after
 * that a test finds objects by name or type, may drop a ball on them, and advances the runtime
 * before it measures. The two texts share a scene name but are used in separate tests, each with a
 * runtime of its own.
 */
#include "game/levels/LevelPropBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/levels/DoorBonus.h"
#include "game/levels/HideObject.h"
#include "game/levels/LevelSceneBuilder.h"
#include "game/levels/SawUI.h"
#include "game/levels/SpringMattress.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// The pieces stand apart along x so that a test can act on one without touching another. The floor
// spans x 25 to 55 with its top at y 0, which is why the 1.8 m characters have their centres at
// 0.9. It does not reach the solids at x 0, 10 and 20, so a ball that misses them falls on toward
// the plane far below. Guard and Bystander, like Board and Plank, differ in their params so that
// they can be compared.
const char* const kFallingLevel = R"({
  "name": "props_test", "type": "Normal",
  "spawn": {"position": [0, 20, 0]},
  "geometry": [
    {"name": "Block", "shape": "box", "position": [0, 0.5, 0], "size": [2, 1, 2]},
    {"name": "Column", "shape": "cylinder", "position": [10, 1, 0], "size": [2, 2, 2]},
    {"name": "Ramp", "shape": "ramp", "position": [20, 1, 0], "size": [2, 2, 4]},
    {"name": "Floor", "shape": "box", "position": [40, -0.5, 0], "size": [30, 1, 10]}
  ],
  "props": [
    {"name": "Guard", "kind": "Target", "position": [30, 0.9, 0], "size": [0.5, 1.8, 0.5],
     "params": {"skin": "Military", "rigidbody": true}},
    {"name": "Bystander", "kind": "Target", "position": [34, 0.9, 0], "size": [0.5, 1.8, 0.5]},
    {"name": "Sign", "kind": "Hideable", "position": [38, 1.5, 0], "size": [0.2, 3, 4]},
    {"name": "SpringMattress", "kind": "SpringMattress", "position": [44, 0.25, 0], "size": [3, 0.5, 3]},
    {"name": "Blade", "kind": "Saw", "position": [50, 3, 0], "size": [1.6, 1.6, 0.15],
     "params": {"rotationSpeed": 120, "pushForce": 4}},
    {"name": "Board", "kind": "Tipper", "position": [60, 3, 0], "size": [3, 0.3, 2], "params": {"maxAngle": 30}},
    {"name": "Plank", "kind": "Tipper", "position": [70, 3, 0], "size": [3, 0.3, 2]}
  ],
  "finalPlane": {"position": [0, -20, 0], "size": [200, 1, 200]}
})";

// The two doors stand side by side, from x -4 to 0 and from 0 to 4, with different operations, so
// a mixed-up label would show.
const char* const kBonusLevel = R"({
  "name": "props_test", "type": "Bonus",
  "spawn": {"position": [0, 1, 0]},
  "geometry": [{"shape": "box", "position": [0, -0.5, 40], "size": [14, 1, 100]}],
  "doors": [
    {"type": "Add", "value": 50, "position": [-2, 5, 20], "size": [4, 10, 0.4]},
    {"type": "Multiple", "value": 2, "position": [2, 5, 20], "size": [4, 10, 0.4]}
  ],
  "finish": {"position": [0, 5, 80], "size": [14, 10, 1]}
})";

class LevelPropBuilderTest : public ::testing::Test {
protected:
    // Call this once per test, since it loads build index 0, the first scene registered with the
    // runtime. A failed assertion ends Build but not the test that called it.
    void Build(const char* text) {
        std::string error;
        std::optional<LevelScene> level =
            LevelSceneBuilder::Parse(text, "content/levels/props_test.json", error);
        ASSERT_TRUE(level) << error;
        runtime.Scenes().AddToBuild(level->name, LevelSceneBuilder::MakeSceneBuilder(*level));
        runtime.Scenes().Load(0, eng::LoadSceneMode::Single);
        runtime.RunFrames(2);
        ASSERT_NE(eng::SceneManager::GetActiveScene(), nullptr);
    }
    // Returns the first object with that name, still owned by the world. A missing one fails the
    // test but gives back null, and the test goes on.
    eng::SceneObject* Named(const std::string& name) {
        for (const auto& object : runtime.GetWorld().Objects())
            if (object->Name() == name) return object.get();
        ADD_FAILURE() << "no object " << name;
        return nullptr;
    }
    eng::Rigidbody* Ball(const glm::vec3& position) {
        eng::SceneObject* ball = eng::SceneObject::Create("Ball");
        ball->GetTransform().SetPosition(position);
        // At rest on a flat top the ball's centre is this radius above it, which the expected
        // heights in the tests include.
        ball->AddComponent<eng::SphereCollider>()->radius = 0.25f;
        return ball->AddComponent<eng::Rigidbody>();
    }

    eng::Runtime runtime;
};

TEST_F(LevelPropBuilderTest, SolidsStopABallFallingOntoThemInTheirOwnShape) {
    Build(kFallingLevel);
    struct Case {
        const char* what;
        glm::vec3 from;
        float restsAt;  // NAN: misses the solid and falls on
    };
    // Resting heights are the solid's top plus the ball's radius: 1 + 0.25 for the block and 2 +
    // 0.25 for the column. The third ball is 0.95 off the column's axis in both x and z, about
    // 1.34 away, so even with its own radius it clears the column's radius of 1.
    const Case cases[] = {
        {"on the block", {0.3f, 4, -0.4f}, 1.25f},
        {"on the column", {10.2f, 4, 0.3f}, 2.25f},
        // Beyond the column's round edge but inside its bounding box: a box collider would catch it.
        {"past the column's rim", {10.95f, 4, 0.95f}, NAN},
    };
    std::vector<eng::Rigidbody*> balls;
    for (const Case& c : cases) balls.push_back(Ball(c.from));
    runtime.RunFor(2.0);
    for (size_t i = 0; i < balls.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const glm::vec3 p = balls[i]->GetTransform().Position();
        // NAN compares unequal even to itself, so the marker has to be recognised with isnan.
        if (std::isnan(cases[i].restsAt)) {
            EXPECT_LT(p.y, 0.0f);
        } else {
            EXPECT_NEAR(p.y, cases[i].restsAt, 0.03f);
            EXPECT_NEAR(balls[i]->Velocity().y, 0.0f, 0.05f);
        }
    }
}

TEST_F(LevelPropBuilderTest, ARampHoldsABallAboveItsSlopeAndRollsItDownhill) {
    Build(kFallingLevel);
    // The slope rises from y 0 at z -2 to y 2 at z 2, across x 19..21.
    eng::Rigidbody* ball = Ball({20, 4, 0.5f});
    float lowestClearance = 1e9f;
    for (int frame = 0; frame < 90; ++frame) {
        runtime.RunFrames(1);
        const glm::vec3 p = ball->GetTransform().Position();
        // (z + 2) * 0.5 is the slope's height under the ball, 1.25 at z 0.5, and holds just over
        // the ramp's length, hence the range check. Resting on this slope, the centre is about
        // 0.28 above it measured straight up, because the 0.25 radius is at right angles to the
        // surface; the 0.2 below leaves some room.
        if (p.z > -2.0f && p.z < 2.0f) lowestClearance = std::min(lowestClearance, p.y - (p.z + 2.0f) * 0.5f);
    }
    EXPECT_GT(lowestClearance, 0.2f) << "the ball's centre stays a radius above the slope";
    EXPECT_LT(ball->GetTransform().Position().z, 0.0f) << "rolled toward the low end";
}

TEST_F(LevelPropBuilderTest, PropsGetTheBehaviourOfTheirKind) {
    Build(kFallingLevel);
    eng::SceneObject* guard = Named("Guard");
    ASSERT_NE(guard, nullptr);
    eng::Rigidbody* body = guard->GetComponent<eng::Rigidbody>();
    ASSERT_NE(body, nullptr) << "\"rigidbody\": true gives the standing character a body";
    EXPECT_FALSE(body->isKinematic);
    EXPECT_EQ(Named("Bystander")->GetComponent<eng::Rigidbody>(), nullptr);
    for (const char* name : {"Guard", "Bystander"}) {
        eng::Animator* animator = Named(name)->GetComponentInChildren<eng::Animator>();
        ASSERT_NE(animator, nullptr) << name;
        ASSERT_NE(animator->Controller(), nullptr) << name;
        EXPECT_NE(animator->Controller()->FindState("Falling"), nullptr) << name << " can be knocked over";
    }
    // Guard's body is not kinematic, so a second of simulation gives it time to sink or topple if
    // the floor does not hold it.
    runtime.RunFor(1.0);
    EXPECT_NEAR(guard->GetTransform().Position().y, 0.9f, 0.05f) << "stands on the floor";
    EXPECT_NEAR(guard->GetTransform().Up().y, 1.0f, 1e-3f) << "stands upright";

    eng::SceneObject* sign = Named("Sign");
    EXPECT_NE(sign->GetComponent<HideObject>(), nullptr);
    EXPECT_EQ(sign->Tag(), "HideObject");

    SawUI* saw = Named("Blade")->GetComponent<SawUI>();
    ASSERT_NE(saw, nullptr);
    EXPECT_FLOAT_EQ(saw->rotationSpeed, 120.0f);
    EXPECT_FLOAT_EQ(saw->pushForce, 4.0f);
}

TEST_F(LevelPropBuilderTest, ASpringMattressPlaysItsJumpWhenBounced) {
    Build(kFallingLevel);
    SpringMattress* mattress = Named("SpringMattress")->GetComponent<SpringMattress>();
    ASSERT_NE(mattress, nullptr);
    eng::Animator* animator = mattress->Owner().GetComponent<eng::Animator>();
    ASSERT_NE(animator, nullptr);
    eng::Transform* pad = mattress->GetTransform().Find("Pad");
    ASSERT_NE(pad, nullptr);
    // The rest position is read after a few frames in Idle, so the squash below is measured
    // against the resting pad.
    runtime.RunFrames(5);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    const glm::vec3 rest = pad->LocalPosition();

    mattress->Bounce();
    runtime.RunFrames(3);
    EXPECT_EQ(animator->CurrentStateName(), "Jump");
    EXPECT_LT(pad->LocalPosition().y, rest.y) << "the pad squashes first";
}

TEST_F(LevelPropBuilderTest, ATipperTipsUnderABallOnOneEndUpToItsLimitAndDropsIt) {
    Build(kFallingLevel);
    eng::SceneObject* board = Named("Board");
    eng::SceneObject* plank = Named("Plank");
    ASSERT_TRUE(board && plank);
    // The ball lands 1.2 m from the board's centre at x 60, close to the end of its 1.5 m half
    // length, and its mass makes that end go down.
    eng::Rigidbody* ball = Ball({61.2f, 4.0f, 0.0f});
    ball->mass = 40.0f;
    float steepest = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        runtime.RunFrames(1);
        // Right().y is the sine of the tilt, so -0.5 means the loaded +x end is 30 degrees down.
        // The clamp keeps a value rounded just past 1 from turning asin into NAN, and the minimum
        // keeps the steepest angle reached, even if the board swings back once the ball is gone.
        float tilt = glm::degrees(std::asin(std::clamp(board->GetTransform().Right().y, -1.0f, 1.0f)));
        steepest = std::min(steepest, tilt);
    }
    EXPECT_LT(steepest, -20.0f) << "the loaded end goes down";
    // maxAngle is 30 for this board, so 3 degrees of overshoot are allowed.
    EXPECT_GT(steepest, -33.0f) << "no further than its limit";
    EXPECT_NEAR(board->GetTransform().Position().y, 3.0f, 0.05f) << "it turns on its pin, it does not fall";
    EXPECT_LT(ball->GetTransform().Position().y, 2.0f) << "the ball slid off";
    EXPECT_NEAR(plank->GetTransform().Right().y, 0.0f, 0.02f) << "an unloaded board stays level";
}

TEST_F(LevelPropBuilderTest, DoorsCarryTheirOperationAndLabel) {
    Build(kBonusLevel);
    runtime.RunFrames(1);
    std::vector<std::string> labels;
    for (DoorBonus* door : runtime.GetWorld().FindAllActive<DoorBonus>()) {
        ASSERT_NE(door->_tmp.Get(), nullptr);
        labels.push_back(door->_tmp->text);
    }
    // Sorting makes the check independent of the order in which the doors are found; '+' comes
    // before 'x'.
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<std::string>{"+50", "x2"}));
}

}  // namespace
