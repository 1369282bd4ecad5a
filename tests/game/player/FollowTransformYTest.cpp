/*
 * Follows one FollowTransformY through a delayed measurement, following, disabling and enabling
 * again. The steps build on each other: each expected height depends on the offset measured last.
 */
#include "game/player/FollowTransformY.h"

#include "fixtures/TestScene.h"

#include <gtest/gtest.h>

namespace {

TEST(FollowTransformYTest, KeepsTheHeightDistanceMeasuredATenthOfASecondAfterEnabling) {
    TestScene scene;
    eng::Transform* target = &scene.Create("Target")->GetTransform();
    target->SetPosition({0, 10, 0});
    eng::SceneObject* follower = scene.Create("Follower");
    follower->GetTransform().SetPosition({3, 2, 4});
    auto* follow = follower->AddComponent<FollowTransformY>();
    follow->_target = target;

    scene->RunFor(0.05);
    target->SetPosition({0, 12, 0});  // moves before the measurement
    scene->RunFor(0.03);
    // Only 0.08 s have passed here; the next 0.05 s carry the clock over the tenth of a second.
    EXPECT_FALSE(follow->IsActive());
    EXPECT_FLOAT_EQ(follower->GetTransform().Position().y, 2.0f) << "not following yet";
    scene->RunFor(0.05);
    ASSERT_TRUE(follow->IsActive());
    // Target minus follower is 12 - 2. Measuring at the moment of enabling would have given 8.
    EXPECT_FLOAT_EQ(follow->Offset().y, 10.0f);

    target->SetPosition({9, 30, 9});
    scene->RunFrames(1);
    EXPECT_EQ(follower->GetTransform().Position(), glm::vec3(3, 20, 4)) << "only the height follows";

    follow->SetEnabled(false);
    target->SetPosition({0, 50, 0});
    scene->RunFrames(1);
    EXPECT_FLOAT_EQ(follower->GetTransform().Position().y, 20.0f);

    follow->SetEnabled(true);  // measures afresh
    scene->RunFor(0.15);
    target->SetPosition({0, 60, 0});
    scene->RunFrames(1);
    // The new offset is 50 - 20 = 30, so a target at 60 puts the follower at 30; the old offset of
    // 10 would put it at 50.
    EXPECT_FLOAT_EQ(follower->GetTransform().Position().y, 30.0f);
}

}  // namespace
