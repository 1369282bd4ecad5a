#include "fixtures/TestScene.h"

#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collision.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace {

class ContactCount : public eng::Component {
public:
    int enters = 0;
    void OnCollisionEnter(const eng::Collision&) override { ++enters; }
};

// An upper bone held still and a lower bone sticking out sideways (+x or -x) from its pivot at the
// origin, so gravity swings the lower one down until a limit holds it.
class JointTest : public ::testing::Test {
protected:
    eng::SceneObject* Bone(const glm::vec3& at, bool kinematic) {
        eng::SceneObject* bone = scene.Create("Bone");
        bone->GetTransform().SetPosition(at);
        // Capsules along x: 1 long, 0.15 thick.
        auto* capsule = bone->AddComponent<eng::CapsuleCollider>();
        capsule->direction = 0;
        capsule->radius = 0.15f;
        capsule->height = 1.0f;
        bone->AddComponent<eng::Rigidbody>()->isKinematic = kinematic;
        return bone;
    }
    // `lane` keeps the cases of one test apart along z.
    template <class J> J* Arm(float side, float lane = 0.0f) {
        upper = Bone({-0.6f * side, 0.0f, lane}, true);
        lower = Bone({0.6f * side, 0.0f, lane}, false);
        auto* joint = lower->AddComponent<J>();
        joint->anchor = {-0.6f * side, 0.0f, 0.0f};
        joint->connectedBody = upper->GetComponent<eng::Rigidbody>();
        return joint;
    }
    // Degrees the lower bone has dropped below the horizontal.
    float Droop() const {
        glm::vec3 along = lower->GetTransform().Rotation() * glm::vec3(1, 0, 0);
        return glm::degrees(std::asin(std::clamp(std::abs(along.y), 0.0f, 1.0f)));
    }

    TestScene scene;
    eng::SceneObject* upper = nullptr;
    eng::SceneObject* lower = nullptr;
};

TEST_F(JointTest, ConeTwistJointHoldsAHangingBoneAtItsSwingLimit) {
    auto* joint = Arm<eng::CharacterJoint>(1.0f);
    joint->axis = {1, 0, 0};
    joint->swingAxis = {0, 0, 1};
    joint->swing1Limit = 30.0f;
    joint->swing2Limit = 30.0f;
    scene->RunFor(3.0);
    EXPECT_TRUE(joint->IsConnected());
    EXPECT_NEAR(Droop(), 30.0f, 4.0f);
    // The pivot holds: the bone's inner end stays at the origin.
    glm::vec3 inner = lower->GetTransform().TransformPoint({-0.6f, 0.0f, 0.0f});
    EXPECT_LT(glm::length(inner), 0.05f);
}

TEST_F(JointTest, HingeStopsAtTheLimitGravityPushesItToward) {
    struct Case {
        float side;      // the bone sticks out toward +x or -x
        float expected;  // the limit it rests on
    };
    float lane = 0.0f;
    for (Case k : {Case{1.0f, 20.0f}, Case{-1.0f, 50.0f}}) {
        lane += 5.0f;
        auto* hinge = Arm<eng::HingeJoint>(k.side, lane);
        hinge->axis = {0, 0, 1};
        hinge->limits.min = -20.0f;
        hinge->limits.max = 50.0f;
        scene->RunFor(3.0);
        EXPECT_TRUE(hinge->IsConnected());
        EXPECT_NEAR(Droop(), k.expected, 4.0f) << k.side;
        // Nothing turns it about the other axes.
        glm::vec3 hingeAxis = lower->GetTransform().Rotation() * glm::vec3(0, 0, 1);
        EXPECT_GT(hingeAxis.z, 0.99f) << k.side;
    }
}

TEST_F(JointTest, DestroyingEitherBodyOrDisablingTheJointLetsTheBoneFall) {
    std::vector<eng::SceneObject*> lowers;
    std::vector<eng::CharacterJoint*> joints;
    for (int which = 0; which < 3; ++which) {
        joints.push_back(Arm<eng::CharacterJoint>(1.0f, 5.0f * which));
        lowers.push_back(lower);
    }
    scene->RunFor(0.5);
    ASSERT_EQ(scene->GetPhysics().JointCount(), 3);
    eng::SceneObject::Destroy(&joints[0]->connectedBody->Owner());
    eng::SceneObject::Destroy(lowers[1]);
    joints[2]->SetEnabled(false);
    scene->RunFor(1.0);
    EXPECT_EQ(scene->GetPhysics().JointCount(), 0);
    EXPECT_LT(lowers[0]->GetTransform().Position().y, -3.0f);
    EXPECT_LT(lowers[2]->GetTransform().Position().y, -3.0f);
}

TEST_F(JointTest, JoinedBodiesCollideOnlyWithEnableCollision) {
    std::vector<ContactCount*> counts;
    float lane = 0.0f;
    for (bool enable : {false, true}) {
        lane += 5.0f;
        // The two bones overlap around the pivot.
        upper = Bone({-0.4f, 0.0f, lane}, true);
        lower = Bone({0.4f, 0.0f, lane}, false);
        auto* joint = lower->AddComponent<eng::CharacterJoint>();
        joint->anchor = {-0.4f, 0.0f, 0.0f};
        joint->connectedBody = upper->GetComponent<eng::Rigidbody>();
        joint->enableCollision = enable;
        counts.push_back(lower->AddComponent<ContactCount>());
    }
    scene->RunFor(0.5);
    EXPECT_EQ(counts[0]->enters, 0);
    EXPECT_GT(counts[1]->enters, 0);
}

}  // namespace
