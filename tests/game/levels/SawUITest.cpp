#include "game/levels/SawUI.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "fixtures/TestScene.h"
#include "game/player/RagdollControl.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <string>

namespace {

// A weightless two-body ragdoll: one ball touching the +x face of a 10 m saw block centred on the
// origin, and a witness ball far away. Every push goes to every body, so the witness, touching
// nothing, shows the pushes alone.
struct SawRig {
    SawRig(const glm::vec3& sawEuler, bool sawIsDynamic) {
        BuildSaw(sawEuler, sawIsDynamic);
        BuildRagdoll();
    }
    void BuildSaw(const glm::vec3& euler, bool sawIsDynamic) {
        eng::SceneObject* object = scene.Create("Saw");
        object->GetTransform().SetEulerAngles(euler);
        object->AddComponent<eng::BoxCollider>()->size = glm::vec3(10.0f);
        auto* body = object->AddComponent<eng::Rigidbody>();
        if (sawIsDynamic) {
            body->useGravity = false;
            body->constraints = eng::RigidbodyConstraints::FreezeAll;
        } else {
            body->isKinematic = true;
        }
        saw = object->AddComponent<SawUI>();
        saw->rotationSpeed = 0.0f;  // a turning block would drag the ball by friction
        saw->pushForce = 10.0f;
    }
    void BuildRagdoll() {
        eng::SceneObject* model = scene.Create("Ragdoll");
        model->SetActive(false);
        touching = Ball(*model, "Touching", {5.495f, 0.0f, 0.0f});
        witness = Ball(*model, "Witness", {40.0f, 0.0f, 0.0f});
        ragdoll = model->AddComponent<RagdollControl>();
        model->SetActive(true);
        ragdoll->SetActiveRagdoll(true);
    }
    eng::Rigidbody* Ball(eng::SceneObject& parent, const std::string& name, const glm::vec3& position) {
        eng::SceneObject* ball = eng::SceneObject::Create(name, &parent.GetTransform());
        ball->GetTransform().SetPosition(position);
        ball->AddComponent<eng::SphereCollider>()->radius = 0.5f;
        auto* body = ball->AddComponent<eng::Rigidbody>();
        body->useGravity = false;
        return body;
    }

    TestScene scene;
    SawUI* saw = nullptr;
    RagdollControl* ragdoll = nullptr;
    eng::Rigidbody* touching = nullptr;
    eng::Rigidbody* witness = nullptr;
};

TEST(SawUITest, PushesATouchingRagdollTangentiallyAboutTheWorldZAxisWithPushForcePerStep) {
    // The direction comes from the world z axis, not the saw's own: a saw turned about y pushes alike.
    for (const glm::vec3& euler : {glm::vec3(0.0f), glm::vec3(0.0f, 90.0f, 0.0f)}) {
        SCOPED_TRACE("saw turned " + std::to_string(euler.y));
        SawRig rig(euler, false);
        rig.scene->RunFor(0.3);  // 15 steps: touching from the first, pushed from the third
        EXPECT_EQ(rig.saw->TargetRagdoll(), rig.ragdoll);
        // The contact is at r = (5, ~0, 0) from the saw: the push is (-r.y, r.x, 0) scaled to 1.
        const glm::vec3 v = rig.witness->Velocity();
        const float perStep = rig.saw->pushForce / rig.witness->mass * eng::Time::fixedDeltaTime();
        EXPECT_NEAR(v.y, 13.0f * perStep, 2.0f * perStep);
        EXPECT_NEAR(v.x, 0.0f, 0.05f * v.y);
        EXPECT_NEAR(v.z, 0.0f, 1e-4f);
        EXPECT_GT(rig.touching->GetTransform().Position().y, 0.0f) << "the touching ball is dragged along";
    }
}

TEST(SawUITest, IgnoresAKinematicBody) {
    // Only a simulated saw meets a kinematic body at all; the ball is pinned as in animated mode.
    SawRig rig(glm::vec3(0.0f), true);
    rig.touching->isKinematic = true;
    rig.scene->RunFor(0.3);
    ASSERT_EQ(rig.saw->TargetRagdoll(), rig.ragdoll) << "the saw must be touching the ragdoll";
    EXPECT_EQ(rig.witness->Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(rig.witness->GetTransform().Position(), glm::vec3(40.0f, 0.0f, 0.0f));
}

TEST(SawUITest, TurnsRotationSpeedDegreesPerSecondAboutItsOwnZAxis) {
    TestScene scene;
    eng::SceneObject* object = scene.Create("Saw");
    object->GetTransform().SetEulerAngles({30.0f, 45.0f, 0.0f});  // tilted: its z is not the world z
    auto* spinning = object->AddComponent<SawUI>();
    spinning->rotationSpeed = 90.0f;
    scene->RunFrames(1);
    const glm::quat start = object->GetTransform().LocalRotation();
    const glm::vec3 axis = object->GetTransform().Forward();
    const double startTime = eng::Time::time();
    scene->RunFor(1.0);
    const float turned = static_cast<float>(eng::Time::time() - startTime) * spinning->rotationSpeed;
    ASSERT_NEAR(turned, 90.0f, 2.0f);
    const glm::quat expected = start * glm::angleAxis(glm::radians(turned), glm::vec3(0, 0, 1));
    EXPECT_NEAR(std::abs(glm::dot(object->GetTransform().LocalRotation(), expected)), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(object->GetTransform().Forward(), axis), 1.0f, 1e-5f) << "the axis stays put";
}

}  // namespace
