/*
 * Builds humanoid rigs in code and checks their structure, their animated start, their fall as a
 * ragdoll and their breakable bones. Arrays in the rig are indexed by TypeBone, so loops up to
 * kBoneCount visit every bone. A rig starts under the control of its animator with physics
 * passive, and SetActiveRagdoll hands the same bones over to physics.
 */
#include "game/player/HumanoidRigBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "fixtures/TestScene.h"
#include "game/levels/Layers.h"
#include "game/player/PlayerBone.h"
#include "game/player/RagdollControl.h"

#include <array>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using B = TypeBone;

std::string Name(TypeBone bone) { return ToString(bone); }

// A rig standing on a floor whose top is at height 0, its feet `height` above it.
struct StandingRig {
    explicit StandingRig(float height, bool breakable = false) {
        eng::SceneObject* floor = scene.Create("Floor");
        // The box is 1 high, so its centre has to lie at -0.5 for the top to be at 0; later checks
        // read a bone's y directly as its height above the floor.
        floor->GetTransform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<eng::BoxCollider>()->size = {20, 1, 20};
        character = scene.Create("Character");
        character->GetTransform().SetPosition({0, height, 0});
        HumanoidRigOptions options;
        options.layer = Layers::Player;
        options.breakableBones = breakable;
        rig = HumanoidRigBuilder::Build(character->GetTransform(), options);
    }
    eng::SceneObject& Bone(TypeBone bone) const { return *rig.Bone(bone); }
    glm::vec3 At(TypeBone bone) const { return rig.Bone(bone)->GetTransform().Position(); }

    // Declared before the rig, so it is built first and destroyed last, and the rig's references
    // never outlive the scene they point into.
    TestScene scene;
    eng::SceneObject* character = nullptr;
    HumanoidRig rig;
};

TEST(HumanoidRigBuilderTest, ElevenJointedBonesOnePerTypeBoneWithThePelvisAsRoot) {
    StandingRig r(0.0f);
    std::set<eng::SceneObject*> distinct;
    for (int i = 0; i < kBoneCount; ++i) {
        eng::SceneObject* bone = r.rig.bones[i].Get();
        ASSERT_NE(bone, nullptr) << Name(static_cast<TypeBone>(i));
        // The set catches one object filling two slots, which the null check alone would let
        // through.
        distinct.insert(bone);
        EXPECT_NE(bone->GetComponent<eng::Rigidbody>(), nullptr) << bone->Name();
        EXPECT_NE(bone->GetComponent<eng::CapsuleCollider>(), nullptr) << bone->Name();
        EXPECT_EQ(bone->Layer(), Layers::Player) << bone->Name();
    }
    EXPECT_EQ(distinct.size(), 11u);
    for (const auto& bone : r.rig.playerBones) EXPECT_EQ(bone.Get(), nullptr) << "only when asked to break";
    RagdollControl* ragdoll = r.rig.ragdoll.Get();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_EQ(ragdoll->Rigidbodies().size(), 11u);
    EXPECT_EQ(ragdoll->RootIK(), &r.Bone(B::Pelvic).GetTransform());
    EXPECT_EQ(ragdoll->RootBody(), r.Bone(B::Pelvic).GetComponent<eng::Rigidbody>());
    EXPECT_EQ(r.Bone(B::Pelvic).GetComponent<eng::Joint>(), nullptr) << "the root hangs on nothing";

    // Each bone is jointed to the one it grows from.
    const std::pair<TypeBone, TypeBone> parents[] = {
        {B::Ribs, B::Pelvic},        {B::Skull, B::Ribs},
        {B::Hand_Left_1, B::Ribs},   {B::Hand_Left_2, B::Hand_Left_1},
        {B::Hand_Right_1, B::Ribs},  {B::Hand_Right_2, B::Hand_Right_1},
        {B::Leg_Left_1, B::Pelvic},  {B::Leg_Left_2, B::Leg_Left_1},
        {B::Leg_Right_1, B::Pelvic}, {B::Leg_Right_2, B::Leg_Right_1},
    };
    // The ten pairs and the pelvis, which has no joint, account for all eleven bones. The joint
    // sits on the child and names the parent's body, so a break in this chain would let a limb
    // fall off in the ragdoll.
    for (const auto& [child, parent] : parents) {
        eng::Joint* joint = r.Bone(child).GetComponent<eng::Joint>();
        ASSERT_NE(joint, nullptr) << Name(child);
        EXPECT_EQ(joint->connectedBody.Get(), r.Bone(parent).GetComponent<eng::Rigidbody>()) << Name(child);
    }

    // Standing and facing +z, its left (-x) and right (+x) sides where a viewer expects them.
    EXPECT_GT(r.At(B::Skull).y, r.At(B::Ribs).y);
    EXPECT_GT(r.At(B::Ribs).y, r.At(B::Pelvic).y);
    struct Limb {
        TypeBone upper, lower;
        float side;  // -1 left, +1 right
    };
    for (const Limb& limb :
         {Limb{B::Hand_Left_1, B::Hand_Left_2, -1.0f}, Limb{B::Hand_Right_1, B::Hand_Right_2, 1.0f},
          Limb{B::Leg_Left_1, B::Leg_Left_2, -1.0f}, Limb{B::Leg_Right_1, B::Leg_Right_2, 1.0f}}) {
        // Multiplying by the side lets one comparison serve both halves: a left limb at x = -0.2
        // gives -0.2 * -1 = 0.2, which is positive.
        EXPECT_GT(r.At(limb.upper).x * limb.side, 0.0f) << Name(limb.upper);
        EXPECT_GT(r.At(limb.lower).x * limb.side, 0.0f) << Name(limb.lower);
        EXPECT_GT(r.At(limb.upper).y, r.At(limb.lower).y) << Name(limb.upper);
    }
    EXPECT_LT(r.At(B::Leg_Left_1).y, r.At(B::Pelvic).y);
}

TEST(HumanoidRigBuilderTest, StartsAnimatedWithKinematicBodiesAndCollidersOff) {
    StandingRig r(0.0f);
    // A few frames let the components wake and the animator enter its first state before either is
    // read.
    r.scene->RunFrames(3);
    EXPECT_FALSE(r.rig.ragdoll->IsRagdoll());
    ASSERT_NE(r.rig.animator.Get(), nullptr);
    EXPECT_TRUE(r.rig.animator->Enabled());
    EXPECT_EQ(r.rig.animator->CurrentStateName(), "Idle");
    for (int i = 0; i < kBoneCount; ++i) {
        eng::SceneObject& bone = r.Bone(static_cast<TypeBone>(i));
        // Kinematic bodies are left where the animator poses them, so gravity cannot pull the
        // character down before the ragdoll is switched on.
        EXPECT_TRUE(bone.GetComponent<eng::Rigidbody>()->isKinematic) << bone.Name();
        EXPECT_FALSE(bone.GetComponent<eng::CapsuleCollider>()->Enabled()) << bone.Name();
    }
    // Nothing falls while animated.
    EXPECT_NEAR(r.At(B::Pelvic).y, 0.95f, 0.1f);
}

TEST(HumanoidRigBuilderTest, ARagdollDroppedThreeMetresLandsOnTheFloorInOnePiece) {
    StandingRig r(3.0f);
    r.scene->RunFrames(3);
    // Local positions are taken before physics gets the bones, as the reference for the joint
    // check at the end.
    std::array<glm::vec3, kBoneCount> rest{};
    for (int i = 0; i < kBoneCount; ++i)
        rest[i] = r.Bone(static_cast<TypeBone>(i)).GetTransform().LocalPosition();

    r.rig.ragdoll->SetActiveRagdoll(true);
    // Read before any frame runs: the animator must be off at once, or its pose and the physics
    // would both write the bones.
    EXPECT_FALSE(r.rig.animator->Enabled());
    r.scene->RunFor(5.0);  // a limp body on slippery cloth takes a while to settle

    // The rig was built 3 above the floor and its pelvis stands about 0.95 above the feet, so it
    // began near 3.95.
    EXPECT_LT(r.At(B::Pelvic).y, 0.6f) << "it fell";
    for (int i = 0; i < kBoneCount; ++i) {
        const TypeBone type = static_cast<TypeBone>(i);
        eng::SceneObject& bone = r.Bone(type);
        auto* capsule = bone.GetComponent<eng::CapsuleCollider>();
        EXPECT_TRUE(capsule->Enabled()) << Name(type);
        EXPECT_FALSE(bone.GetComponent<eng::Rigidbody>()->isKinematic) << Name(type);
        // The capsule's centre is given in the bone's own space, and the bone's origin is its
        // pivot rather than its middle, so it is converted to world space before comparing with
        // the floor.
        const glm::vec3 centre = bone.GetTransform().TransformPoint(capsule->center);
        // A capsule lying on the floor has its centre one radius up. Half a radius leaves room for
        // slight overlap in the contact: a radius of 0.1 needs more than 0.05.
        EXPECT_GT(centre.y, capsule->radius * 0.5f) << Name(type) << " sank into the floor";
        EXPECT_LT(glm::length(bone.GetComponent<eng::Rigidbody>()->Velocity()), 0.5f)
            << Name(type) << " still moving";
        // A joint's pivot is where the child sat on its parent; it must not come apart.
        if (type != B::Pelvic) {
            // A local position is measured in the parent's frame, so falling and tumbling leave it
            // as it was and only a stretched joint changes it. The pelvis is left out because it
            // travels freely.
            EXPECT_LT(glm::distance(bone.GetTransform().LocalPosition(), rest[i]), 0.1f) << Name(type);
        }
    }
}

TEST(HumanoidRigBuilderTest, BreakableBonesHaveACentreAndACrackingXRayMesh) {
    // The second argument asks for breakable bones; without it the playerBones slots stay empty,
    // as the first test expects.
    StandingRig r(0.0f, true);
    for (int i = 0; i < kBoneCount; ++i) {
        const TypeBone type = static_cast<TypeBone>(i);
        SCOPED_TRACE(Name(type));
        PlayerBone* bone = r.rig.playerBones[i].Get();
        ASSERT_NE(bone, nullptr);
        EXPECT_EQ(&bone->Owner(), &r.Bone(type));
        EXPECT_EQ(bone->TypeBone(), type);
        // All bones share the rig's one ragdoll control, so a hit on any of them can act on the
        // whole body.
        EXPECT_EQ(bone->RagdollControl(), r.rig.ragdoll.Get());
        ASSERT_NE(bone->GetBoneTransform(), nullptr);
        // The centre has to hang below the bone to move along with it when the limb swings.
        EXPECT_TRUE(bone->GetBoneTransform()->IsChildOf(bone->GetTransform()));
        // An empty list would make the loop below pass without checking anything.
        ASSERT_FALSE(bone->_renders.empty());
        for (const auto& renderer : bone->_renders) {
            ASSERT_NE(renderer.Get(), nullptr);
            EXPECT_GT(renderer->BlendShapeCount(), 0) << "the crack is drawn by blend shapes";
            EXPECT_EQ(renderer->Owner().Layer(), Layers::XRay) << "only the X-ray view draws the bones";
        }
    }
}

}  // namespace
