/*
 * Drives the flipbook component by calling its fixed update by hand and reads the sprite it puts
 * on the renderer of the same object. No frames are run, so the number of steps is exact.
 */
#include "fixtures/TestScene.h"

#include "engine/render/SpriteRenderer.h"
#include "game/support/FrameByFrameSprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FrameByFrameSpriteTest, ThreeSpritesCycleOneFrameEveryTenthOfASecondStartingWithTheSecond) {
    TestScene scene;
    eng::SceneObject* object = scene.Create("Flipbook");
    auto* renderer = object->AddComponent<eng::SpriteRenderer>();
    auto* flip = object->AddComponent<FrameByFrameSprite>();
    EXPECT_EQ(flip->SpriteRenderer(), renderer) << "found on its own object";
    flip->m_sprites = {"a", "b", "c"};
    std::vector<std::string> shown;
    // Sixteen steps cover one full cycle and the wrap: b in steps 0 to 4, c in 5 to 9, a in 10 to
    // 14, and b again in step 15.
    for (int step = 0; step < 16; ++step) {
        flip->OnFixedUpdate();
        shown.push_back(renderer->sprite);
    }
    // 0.1 s is five steps of 0.02 s.
    const std::vector<std::string> expected = {"b", "b", "b", "b", "b", "c", "c", "c",
                                               "c", "c", "a", "a", "a", "a", "a", "b"};
    EXPECT_EQ(shown, expected);
}

TEST(FrameByFrameSpriteTest, AnEmptyListShowsNothing) {
    TestScene scene;
    eng::SceneObject* object = scene.Create("Flipbook");
    auto* renderer = object->AddComponent<eng::SpriteRenderer>();
    auto* flip = object->AddComponent<FrameByFrameSprite>();
    for (int step = 0; step < 10; ++step) flip->OnFixedUpdate();
    EXPECT_EQ(renderer->sprite, "");
}

}  // namespace
