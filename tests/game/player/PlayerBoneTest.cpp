/*
 * Checks what a player's bone does when it hits something during a fall, and how its crack is
 * drawn. The impact tests hover a rig in a PlayerRound, place an obstacle at the left foot, throw
 * all bodies at a known velocity and then read score, coins, momentum and camera. The crack tests
 * need no round: they call BreakBone directly and read the material and blend shapes. Expected
 * momentum follows from force times one physics step.
 */
#include "game/player/PlayerFixture.h"

#include "engine/anim/Animator.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Logger.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/player/HumanoidRigBuilder.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The bone meant to hit first. Obstacles are placed relative to it, so score and coins can be
// traced to a single known bone.
constexpr TypeBone kFoot = TypeBone::Leg_Left_2;

// Waits until `fallTime` into a hovering fall, then throws the whole rig at `velocity`: the left
// foot meets what lies just under (or beside) it in the next physics step.
void ThrowAt(PlayerRound& round, const glm::vec3& velocity, double fallTime = 1.6) {
    // Stops 0.02 s early, one physics step, so that the contact itself falls at the requested
    // time.
    round.RunUntilFallTime(fallTime - 0.02);
    round.Throw(velocity);
    round.scene->RunFor(0.1);
}

eng::Rigidbody& Body(PlayerBone& bone) { return *bone.Owner().GetComponent<eng::Rigidbody>(); }

// Forces in the joints act equally and oppositely on two bodies and cancel in this sum, so it
// shows only what came from outside the rig.
glm::vec3 Momentum(const RagdollControl& ragdoll) {
    glm::vec3 p(0.0f);
    for (const auto& body : ragdoll.Rigidbodies()) p += body->mass * body->Velocity();
    return p;
}

TEST(PlayerBoneTest, OnlyAHardEnvironmentImpactAfterTheGraceCountsABreak) {
    struct Case {
        const char* what;
        float speed;
        double fallTime;
        int layer;
        const char* tag;
        int breaks;
    };
    // The first row is the only one that breaks. The next three each change one condition: speed
    // to the other side of 8, time to before the grace ends, or layer. The last shows that a
    // tank's tag does not make up for the wrong layer.
    for (const Case& c : {Case{"just above 8", 8.3f, 1.6, Layers::Enviroment, "Untagged", 1},
                          Case{"just below 8", 7.7f, 1.6, Layers::Enviroment, "Untagged", 0},
                          Case{"within the grace", 8.3f, 1.4, Layers::Enviroment, "Untagged", 0},
                          Case{"outside the environment", 8.3f, 1.6, Layers::Default, "Untagged", 0},
                          Case{"tank outside the environment", 8.3f, 1.6, Layers::Default, "OilTank", 0}}) {
        SCOPED_TRACE(c.what);
        PlayerRound round;
        round.StartHovering();
        // Held as a Ref rather than a plain pointer so that it can be tested after the object may
        // have been destroyed.
        eng::Ref<eng::SceneObject> post = round.PostUnder(kFoot, "Post", c.layer, c.tag);
        ThrowAt(round, {0.0f, -c.speed, 0.0f}, c.fallTime);
        // Proves that contact took place. Without it the rows expecting no break would also pass
        // if the foot had missed the post.
        EXPECT_GT(Body(round.Bone(kFoot)).Velocity().y, -1.0f) << "the foot landed on the post";
        EXPECT_EQ(round.Breaks(kFoot), c.breaks);
        EXPECT_EQ(round.round->GetGameScore(), c.breaks);
        EXPECT_EQ(round.round->MoneyCollect(), c.breaks * PlayerRound::Coins(kFoot));
        EXPECT_TRUE(post) << "only an environment tank explodes";
    }
}

TEST(PlayerBoneTest, PlainEnvironmentPushesEveryBodyAlongTheNormalHalfAsHardSideways) {
    struct Case {
        const char* what;
        bool wall;
        glm::vec3 push;  // per body
    };
    for (const Case& c : {Case{"floor, normal up", false, {0.0f, 200.0f, 0.0f}},
                          Case{"wall, normal +x", true, {100.0f, 0.0f, 0.0f}}}) {
        SCOPED_TRACE(c.what);
        PlayerRound round;
        round.StartHovering();
        glm::vec3 foot = round.BottomOf(kFoot);
        // The wall is 1 thick, so moving its centre by -0.1 - 0.5 leaves the near face 0.1 to the
        // left of the foot.
        if (c.wall)
            // Its face a little to the left of the left foot, reaching far above and below it.
            round.Block("Wall", foot + glm::vec3(-0.1f - 0.5f, 2.0f, 0.0f), {1.0f, 4.0f, 4.0f});
        else
            round.Block("Floor", foot - glm::vec3(0.0f, 0.03f, 0.0f), {4.0f, 1.0f, 4.0f});
        // Against the wall only 3 of the speed runs along the normal, while the whole speed is
        // about 8.8. A break is still expected, so the limit of 8 is not applied to the normal
        // part alone.
        ThrowAt(round, {c.wall ? -3.0f : 0.0f, -8.3f, 0.0f});

        EXPECT_EQ(round.round->GetGameScore(), 1) << "the rig stopped: the other foot's hit is too slow";
        // The push acts for one step on each of the eleven bodies; the joints only share it out.
        glm::vec3 expected = 11.0f * c.push * eng::Time::fixedDeltaTime();
        // With a step of 0.02 s the floor should give 11 * 200 * 0.02 = 44 upwards and the wall 22
        // sideways. The sum only comes out near these if the momentum of the throw is gone before
        // the push acts.
        glm::vec3 p = Momentum(*round.ragdoll);
        const float tolerance = 3.0f;
        EXPECT_NEAR(p.x, expected.x, tolerance);
        EXPECT_NEAR(p.y, expected.y, tolerance);
        EXPECT_NEAR(p.z, 0.0f, tolerance);
        if (!c.wall) {
            // The sum could hide one body still falling while others rise faster, so each is
            // checked on its own.
            for (const auto& body : round.ragdoll->Rigidbodies())
                EXPECT_GT(body->Velocity().y, 0.0f) << body->Owner().Name();
        }
        EXPECT_TRUE(round.CameraOn(round.cameras->XRayCam())) << "a plain break starts the X-ray sequence";
    }
}

TEST(PlayerBoneTest, TanksAndCushionsCountAndPayButStartNoBreakSequence) {
    struct Case {
        const char* tag;
        bool destroyed;
    };
    for (const Case& c : {Case{"OilTank", true}, Case{"Dem", false}}) {
        SCOPED_TRACE(c.tag);
        PlayerRound round;
        // Facing +x, the bones' Euler angles (about (0, 90, 0)) stand square to the prop's (0, 0, 90):
        // the throw along (cos, sin) of the angle between them goes up.
        round.player->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        round.StartHovering();
        // The layer is the environment in both rows, so the tag alone decides between the tank,
        // which is destroyed, and the cushion, which stays.
        eng::Ref<eng::SceneObject> prop = round.PostUnder(kFoot, c.tag, Layers::Enviroment, c.tag);
        prop->GetTransform().SetEulerAngles({0.0f, 0.0f, 90.0f});
        ThrowAt(round, {0.0f, -8.3f, 0.0f});

        EXPECT_EQ(round.Breaks(kFoot), 1);
        EXPECT_EQ(round.round->GetGameScore(), 1);
        EXPECT_EQ(round.round->MoneyCollect(), PlayerRound::Coins(kFoot));
        EXPECT_EQ(!prop, c.destroyed);
        for (const auto& body : round.ragdoll->Rigidbodies())
            EXPECT_GT(body->Velocity().y, 0.0f) << body->Owner().Name() << " thrown up";
        // Thrown with Force (600) on every body for one step, in the vertical x-y plane.
        glm::vec3 p = Momentum(*round.ragdoll);
        // That is 11 * 600 * 0.02 = 132. The length is compared because the direction depends on
        // the angle between bone and prop; the next check keeps it in the x-y plane.
        EXPECT_NEAR(glm::length(p), 11.0f * 600.0f * eng::Time::fixedDeltaTime(), 10.0f);
        EXPECT_NEAR(p.z, 0.0f, 1.0f);
        EXPECT_TRUE(round.player->CanBeBroken()) << "bounced back into play";

        // Runs on well past the hit, so that a sequence starting late would show in the time
        // scale, the active camera or a second score.
        round.RunUntilFallTime(3.0);
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
        EXPECT_FALSE(round.CameraOn(round.cameras->XRayCam()));
        EXPECT_EQ(round.cameras->Brain()->ActiveVirtualCamera(), round.cameras->MainCam());
        EXPECT_EQ(round.round->GetGameScore(), 1);
    }
}

TEST(PlayerBoneTest, AStandingTargetWithABodyFallsInsteadOfTheBoneBreaking) {
    // Both rows use the same tag and throw. Only the Rigidbody differs, and it decides whether the
    // character falls; the player's bone stays whole either way.
    for (bool withBody : {true, false}) {
        SCOPED_TRACE(withBody ? "with a body" : "without a body");
        PlayerRound round;
        round.StartHovering();
        eng::SceneObject* target = round.PostUnder(kFoot, "Target", Layers::Enviroment, "Target");
        if (withBody) {
            auto* body = target->AddComponent<eng::Rigidbody>();
            body->mass = 60.0f;
            // Without gravity the target stays under the foot until it is hit.
            body->useGravity = false;
            body->constraints = eng::RigidbodyConstraints::FreezeRotation;
        }
        HumanoidRigOptions options;
        options.layer = Layers::Npc;
        // The rig is built under the tagged object, so the animator that must react sits below the
        // object carrying the tag and the body.
        HumanoidRig standing = HumanoidRigBuilder::Build(target->GetTransform(), options);
        round.scene->RunFrames(1);
        ThrowAt(round, {0.0f, -8.3f, 0.0f});

        // The limit is looser than for a fixed post because a target with a body can give way and
        // leave the foot some of its speed.
        EXPECT_GT(Body(round.Bone(kFoot)).Velocity().y, -4.0f) << "the foot met the character";
        EXPECT_EQ(standing.animator->CurrentStateName(), withBody ? "Falling" : "Idle");
        EXPECT_FALSE(standing.animator->applyRootMotion);
        EXPECT_EQ(round.round->GetGameScore(), 0);
        EXPECT_FALSE(round.CameraOn(round.cameras->XRayCam()));
    }
}

TEST(PlayerBoneTest, ContactWithoutARoundIsLoggedAndIgnored) {
    // A bare scene instead of a PlayerRound, so no controller exists for the bone to report to.
    TestScene scene;
    scene.Create("Floor")->AddComponent<eng::BoxCollider>()->size = {10.0f, 1.0f, 10.0f};
    eng::SceneObject* character = scene.Create("Character");
    // The floor is 1 high and centred on the origin, so its top is at 0.5 and the feet start 0.1
    // above it; a short drop is enough for contact.
    character->GetTransform().SetPosition({0.0f, 0.6f, 0.0f});
    HumanoidRigOptions options;
    options.breakableBones = true;
    HumanoidRig rig = HumanoidRigBuilder::Build(character->GetTransform(), options);
    scene->RunFrames(1);
    // Cleared after the rig has woken, so an error found later comes from the fall and not from
    // the setup.
    eng::Logger::ClearCapture();
    rig.ragdoll->SetActiveRagdoll(true);
    scene->RunFor(1.0);
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Error, "LowerLeg_L GamePlayController is null"));
}

void ExpectColor(const glm::vec4& actual, const glm::vec4& expected) {
    // Compared by component with a small tolerance, since the colours are results of float
    // interpolation.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "component " << i;
}

// The crack of one bone, as the X-ray view draws it.
class PlayerBoneCrackTest : public ::testing::Test {
protected:
    void SetUp() override {
        HumanoidRigOptions options;
        options.breakableBones = true;
        rig = HumanoidRigBuilder::Build(scene.Create("Character")->GetTransform(), options);
        scene->RunFrames(1);
    }
    eng::SkinnedMeshRenderer& Render(TypeBone type) {
        return *rig.playerBones[static_cast<int>(type)]->_renders[0];
    }
    // The fallback of -1 lies outside the range of a fill, so a missing property fails the test
    // instead of passing as an intact bone. Color uses the same trick.
    float Fill(TypeBone type) { return Render(type).GetMaterial().GetFloat("_Fill", -1.0f); }
    glm::vec4 Color(TypeBone type) {
        return Render(type).GetMaterial().GetColor("_BaseColor", glm::vec4(-1.0f));
    }
    std::vector<float> Weights(TypeBone type) { return Render(type).BlendShapeWeights(); }

    TestScene scene;
    HumanoidRig rig;
};

TEST_F(PlayerBoneCrackTest, CracksFromIntactToFullyBrokenAndUnBreakRestoresAtOnce) {
    PlayerBone& skull = *rig.playerBones[static_cast<int>(TypeBone::Skull)];
    ASSERT_GT(Render(TypeBone::Skull).BlendShapeCount(), 0);
    // The arguments are a duration of 1.25 s and a delay of 0.25 s, so the crack runs from 0.25 s
    // to 1.5 s on the scene clock.
    skull.BreakBone(1.25f, 0.25f);

    scene->RunFor(0.2);
    EXPECT_FLOAT_EQ(Fill(TypeBone::Skull), 0.0f) << "still waiting out its delay";
    for (float w : Weights(TypeBone::Skull)) EXPECT_FLOAT_EQ(w, 0.0f);

    scene->RunFor(0.675);  // halfway through, eased in: a quarter of the way
    // At 0.875 s the crack has run 0.625 of its 1.25 s. Half the time, eased in as a square, is
    // 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(Fill(TypeBone::Skull), 0.25f, 0.03f);
    // The red component goes from 1 to 0.2, a distance of 0.8, so a quarter of the way leaves it
    // at 0.8.
    EXPECT_NEAR(Color(TypeBone::Skull).x, 1.0f - 0.25f * 0.8f, 0.03f);

    scene->RunFor(0.7);
    EXPECT_FLOAT_EQ(Fill(TypeBone::Skull), 1.0f);
    ExpectColor(Color(TypeBone::Skull), skull.boneGreenColor);
    for (float w : Weights(TypeBone::Skull)) EXPECT_FLOAT_EQ(w, 100.0f);
    EXPECT_FLOAT_EQ(Fill(TypeBone::Ribs), 0.0f) << "its own material instance: no other bone cracks";
    ExpectColor(Color(TypeBone::Ribs), glm::vec4(1.0f));

    skull.UnBreak();
    // No frame runs between UnBreak and these checks, so it must write the intact values itself
    // rather than start a tween back.
    EXPECT_FLOAT_EQ(Fill(TypeBone::Skull), 0.0f);
    ExpectColor(Color(TypeBone::Skull), skull.normalColor);
    for (float w : Weights(TypeBone::Skull)) EXPECT_FLOAT_EQ(w, 0.0f);
}

TEST(PlayerBoneSegmentTest, LaterShapesStartOnePercentLaterPerSegment) {
    struct Case {
        float value;
        int index;
        int total;
        float weight;
    };
    // Of 12 shapes, index 11 starts at 11, so a value of 5 leaves it at 0. Of 24 shapes, 22 and 23
    // share segment 11 and are still at 0 when the value is exactly 11.
    for (const Case& c : {Case{50, 0, 12, 100.0f * std::pow(0.5f, 1.9f)}, Case{5, 11, 12, 0},
                          Case{11, 22, 24, 0}, Case{11, 23, 24, 0}, Case{0, 0, 24, 0}}) {
        EXPECT_NEAR(PlayerBone::GetSegmentedEffect(c.value, c.index, c.total), c.weight, 0.01f)
            << c.value << " " << c.index << "/" << c.total;
    }
    EXPECT_NEAR(PlayerBone::GetSegmentedEffect(50, 0, 12), 26.8f, 0.05f);
    // 24 shapes: two per segment; the first pair moves at once, the last pair only past 11.
    EXPECT_GT(PlayerBone::GetSegmentedEffect(0.5f, 0, 24), 0.0f);
    EXPECT_GT(PlayerBone::GetSegmentedEffect(0.5f, 1, 24), 0.0f);
    // Index 21 belongs to segment 10, which starts at 10, so it already moves at the value where
    // the last pair still rests.
    EXPECT_GT(PlayerBone::GetSegmentedEffect(11, 21, 24), 0.0f);
    EXPECT_GT(PlayerBone::GetSegmentedEffect(11.5f, 22, 24), 0.0f);
    // Every shape must reach exactly 100 at the end however late it started, or a fully broken
    // bone would keep some shapes short. Totals such as 13 and 30 cover counts that do not divide
    // evenly into twelve segments, and 1 covers a single shape.
    for (int total : {1, 12, 13, 24, 30})
        for (int k = 0; k < total; ++k)
            EXPECT_FLOAT_EQ(PlayerBone::GetSegmentedEffect(100, k, total), 100.0f) << k << "/" << total;
}

}  // namespace
