// World poses are kept between reads: a change anywhere above a transform must still reach it, and
// it must read exactly what a transform that was never read before reads.
#include "fixtures/TestScene.h"

#include "engine/core/Transform.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <string>

namespace {

// root > mid > leaf, and a spare object to hang things under.
struct Chain {
    // The transforms belong to objects of the TestScene, so a Chain must not be used after that
    // scene is gone.
    eng::Transform* root;
    eng::Transform* mid;
    eng::Transform* leaf;
    eng::Transform* spare;
};

// Builds the same hierarchy and poses on every call; the prefix only tells two chains in one scene
// apart by name.
Chain MakeChain(TestScene& scene, const std::string& prefix) {
    Chain c{&scene.Create(prefix + "Root")->GetTransform(), &scene.Create(prefix + "Mid")->GetTransform(),
            &scene.Create(prefix + "Leaf")->GetTransform(), &scene.Create(prefix + "Spare")->GetTransform()};
    // The root is moved, turned and scaled so that a mistake in any of the three shows further
    // down. Its scale of 2, for example, turns mid's local offset (0.5, -1, 0.25) into (1, -2,
    // 0.5) before the root's rotation and position are applied.
    c.root->SetLocalPosition({1.0f, 2.0f, 3.0f});
    c.root->SetLocalEulerAngles({10.0f, 20.0f, 30.0f});
    c.root->SetLocalScale({2.0f, 2.0f, 2.0f});
    c.mid->SetParent(c.root, false);
    c.mid->SetLocalPosition({0.5f, -1.0f, 0.25f});
    c.mid->SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
    c.leaf->SetParent(c.mid, false);
    c.leaf->SetLocalPosition({0.0f, 0.3f, 1.0f});
    c.leaf->SetLocalEulerAngles({5.0f, 0.0f, 15.0f});
    // The spare stays outside the chain with a pose of its own, so hanging something under it with
    // the local pose kept gives a new world pose.
    c.spare->SetLocalPosition({-4.0f, 0.0f, 2.0f});
    c.spare->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    return c;
}

// The results are dropped on purpose: the reads are there to make each transform store its world
// pose, which a later change then has to invalidate.
void ReadEverything(const Chain& c) {
    for (const eng::Transform* t : {c.root, c.mid, c.leaf, c.spare}) {
        t->Position();
        t->Rotation();
        t->LocalToWorldMatrix();
    }
}

// The chain is passed as const, but that covers only its pointers, so `apply` can still change the
// transforms.
struct Change {
    const char* name;
    std::function<void(const Chain&)> apply;
};

TEST(TransformTest, AChangeAboveAReadTransformReachesItExactly) {
    const Change changes[] = {
        {"root local position",
         [](const Chain& c) {
             c.root->SetLocalPosition({-3.0f, 1.0f, 0.0f});
         }},
        {"root local rotation",
         [](const Chain& c) { c.root->SetLocalRotation(glm::quat(0.9f, 0.1f, 0.3f, 0.2f)); }},
        {"root local scale",
         [](const Chain& c) {
             c.root->SetLocalScale({1.0f, 3.0f, 0.5f});
         }},
        {"root euler angles",
         [](const Chain& c) {
             c.root->SetLocalEulerAngles({0.0f, 0.0f, 80.0f});
         }},
        {"mid world position",
         [](const Chain& c) {
             c.mid->SetPosition({7.0f, 7.0f, 7.0f});
         }},
        {"mid world rotation", [](const Chain& c) { c.mid->SetRotation(glm::quat(0.7f, 0.0f, 0.7f, 0.1f)); }},
        {"mid rotated about itself",
         [](const Chain& c) {
             c.mid->Rotate({0.0f, 30.0f, 0.0f});
         }},
        {"mid rotated in the world",
         [](const Chain& c) {
             c.mid->Rotate({20.0f, 0.0f, 0.0f}, eng::Space::World);
         }},
        {"mid translated",
         [](const Chain& c) {
             c.mid->Translate({0.0f, 0.0f, 2.0f});
         }},
        {"mid turned to look",
         [](const Chain& c) {
             c.mid->LookAt({10.0f, 0.0f, 10.0f});
         }},
        {"mid moved under the spare", [](const Chain& c) { c.mid->SetParent(c.spare); }},
        {"mid moved under the spare, local pose kept",
         [](const Chain& c) { c.mid->SetParent(c.spare, false); }},
        {"mid taken out of the tree", [](const Chain& c) { c.mid->SetParent(nullptr, false); }},
        {"root put under the spare", [](const Chain& c) { c.root->SetParent(c.spare, false); }},
    };
    // Each change starts from a new scene, so no case builds on the result of an earlier one.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        TestScene scene;
        Chain read = MakeChain(scene, "Read");
        Chain fresh = MakeChain(scene, "Fresh");
        // Only this chain is read before the change. The other goes into the change unread and
        // gives the expected values.
        ReadEverything(read);
        change.apply(read);
        change.apply(fresh);
        // Compared without a tolerance: both chains take the same steps from the same numbers, so
        // any difference comes from the earlier reads. The leaf lies below every changed
        // transform, which makes it the place where a stale pose would show.
        EXPECT_EQ(read.leaf->Position(), fresh.leaf->Position());
        EXPECT_EQ(read.leaf->Rotation(), fresh.leaf->Rotation());
        EXPECT_EQ(read.leaf->LocalToWorldMatrix(), fresh.leaf->LocalToWorldMatrix());
        EXPECT_EQ(read.mid->Position(), fresh.mid->Position());
    }
}

}  // namespace
