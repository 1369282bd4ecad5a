// The X-ray window's picture, drawn offscreen while the bot's round runs a break sequence: the
// player's body see-through cool blue, its bones glowing near-white, and the crack growing dark red
// along the breaking bone. Both the desktop GL and the GL ES path.
#include "fixtures/DrawnGame.h"

#include "engine/core/SceneObject.h"
#include "game/player/CameraManager.h"
#include "game/player/CameraXRayUI.h"

#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <string>
#include <tuple>

namespace {

struct Census {
    int pixels = 0, blue = 0, white = 0, crack = 0, dark = 0;
};

Census Count(const std::vector<uint8_t>& rgba) {
    Census c;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        glm::vec3 p(rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f);
        ++c.pixels;
        if (p.z > 0.35f && p.z > p.x + 0.15f && p.z > p.y + 0.02f) ++c.blue;
        if (p.x > 0.75f && p.y > 0.75f && p.z > 0.75f) ++c.white;
        if (p.x > 0.2f && p.x > p.y + 0.12f && p.x > p.z + 0.08f) ++c.crack;
        if (p.x < 0.12f && p.y < 0.15f && p.z < 0.25f) ++c.dark;
    }
    return c;
}

bool WindowShown() {
    CameraManager* cameras = CameraManager::I();
    CameraXRayUI* window = cameras ? cameras->CameraXRay() : nullptr;
    return window && window->Owner().ActiveInHierarchy();
}

// A level and the GL path (desktop GL or GL ES).
class XRayPictureTest : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(XRayPictureTest, TheWindowShowsABlueBodyOverWhiteBonesAndTheCrackGrowsRed) {
    // The window's camera looks at the bone from its front, where the crack runs, however the body
    // lies: the first close-up of the fall shows it on every level.
    const auto [level, gles] = GetParam();
    DrawnGame game(1, gles, 1, level);
    eng::GlRenderer& renderer = game.renderer();
    game.runtime().RunFrames(2);
    EXPECT_EQ(renderer.NamedTexture("xray"), 0u) << "no X-ray picture before a break";
    // Frames up to the break need not be drawn.
    renderer.drawing = false;
    ASSERT_TRUE(game.RunUntil(WindowShown, 90.0)) << "the bot's round ran no break sequence";
    renderer.drawing = true;
    // The window's camera eases onto the bone in its first few steps, before the crack begins.
    game.runtime().RunFor(0.35);
    ASSERT_NE(renderer.NamedTexture("xray"), 0u) << "the HUD finds the picture by its name";
    std::vector<uint8_t> first, later;
    int width = 0, height = 0;
    ASSERT_TRUE(renderer.ReadTexture("xray", first, width, height));
    EXPECT_EQ(width, 512);
    EXPECT_EQ(height, 512);
    // Most of the crack's 1.25 s, in the slow motion of the sequence.
    game.runtime().RunFor(0.9);
    ASSERT_TRUE(WindowShown());
    ASSERT_TRUE(renderer.ReadTexture("xray", later, width, height));
    const Census start = Count(first), cracked = Count(later);
    const std::string name = "level" + std::to_string(level) + "-";
    DrawnGame::Keep(name + "xray-start.png", first, width, height);
    DrawnGame::Keep(name + "xray-cracked.png", later, width, height);
    game.KeepFrame(name + "break-cracked.png");

    EXPECT_GT(start.dark, start.pixels / 4) << "a dark monitor background";
    // The camera may still be flying in at the start, so the body is judged once it is close.
    EXPECT_GT(cracked.blue, cracked.pixels / 50) << "the see-through body";
    EXPECT_GT(cracked.white, cracked.pixels / 500) << "glowing bones";
    EXPECT_GT(cracked.crack, start.crack + 20) << "the crack shows red once it has grown";

    // Once the sequence is over the picture is no longer drawn.
    ASSERT_TRUE(game.RunUntil([] { return !WindowShown(); }, 10.0));
    game.runtime().RunFrames(1);
    EXPECT_EQ(renderer.NamedTexture("xray"), 0u);
}

// The first level of each of the first four groups (in the city's, the body lies facing away from
// where a camera fixed in the world stood).
INSTANTIATE_TEST_SUITE_P(Levels, XRayPictureTest,
                         ::testing::Combine(::testing::Values(0, 5, 10, 15, 20), ::testing::Values(false, true)),
                         [](const auto& info) {
                             return "Level" + std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "GlEs" : "DesktopGl");
                         });

}  // namespace
