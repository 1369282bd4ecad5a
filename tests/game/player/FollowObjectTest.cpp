/*
 * Checks that FollowObject moves by a clamped share per frame toward its target's x and y at depth
 * 0.
 */
#include "game/player/FollowObject.h"

#include "fixtures/TestScene.h"

#include <gtest/gtest.h>

namespace {

TEST(FollowObjectTest, EachFrameCoversTheLerpShareTowardTheTargetAtDepthZero) {
    struct Case {
        float valueLerp;
        glm::vec3 after;
    };
    // From (0, 0, 10) toward (4, 6, 0), a share of 0.5 gives (2, 3, 5). A share of 2 acts as 1 and
    // -1 acts as 0, so it neither overshoots nor backs away.
    for (const Case& c : {Case{0.5f, {2, 3, 5}}, Case{2.0f, {4, 6, 0}}, Case{-1.0f, {0, 0, 10}}}) {
        TestScene scene;
        eng::Transform* target = &scene.Create("Target")->GetTransform();
        target->SetPosition({4, 6, 9});
        eng::SceneObject* follower = scene.Create("Follower");
        follower->GetTransform().SetPosition({0, 0, 10});
        auto* follow = follower->AddComponent<FollowObject>();
        follow->_target = target;
        follow->_valueLerp = c.valueLerp;
        follow->SetTargert(nullptr);  // changes nothing
        scene->RunFrames(1);
        EXPECT_EQ(follower->GetTransform().Position(), c.after) << c.valueLerp;
    }
}

}  // namespace
