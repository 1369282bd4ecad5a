// The fifteen skins side by side, drawn offscreen: each one's outfit is its own (colours, pattern,
// accessory), its accessory only draws and never touches the ragdoll, and the picture tells them
// apart at a glance.
#include "fixtures/DrawnScene.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/GameTypes.h"
#include "game/levels/Layers.h"
#include "game/player/HumanoidRigBuilder.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Duplicates are found by size: a set drops equal entries, so it holds as many as there are skins
// only if no two are alike.
TEST(SkinLookTest, EverySkinHasItsOwnOutfit) {
    std::set<std::tuple<int, int, float, float, float>> outfits;
    std::set<int> accessories;
    for (int skin = 0; skin < kSkinCount; ++skin) {
        HumanoidLook look = HumanoidLook::OfSkin(skin);
        outfits.insert({static_cast<int>(look.pattern), static_cast<int>(look.accessory), look.shirt.x,
                        look.shirt.y, look.trousers.z});
        accessories.insert(static_cast<int>(look.accessory));
        EXPECT_NE(look.accessory, Accessory::None) << ToString(static_cast<TypeSkin>(skin));
    }
    EXPECT_EQ(outfits.size(), static_cast<size_t>(kSkinCount));
    EXPECT_EQ(accessories.size(), static_cast<size_t>(kSkinCount)) << "no two skins wear the same thing";
    EXPECT_EQ(HumanoidLook::OfSkin(99).accessory, HumanoidLook::OfSkin(0).accessory)
        << "unknown looks like the first";
}

class SkinLineupPictureTest : public ::testing::TestWithParam<bool> {};

// The figures are built and drawn once, then each is reduced to one average colour read from the
// picture, and these averages are compared pair by pair.
TEST_P(SkinLineupPictureTest, TheFifteenSkinsStandInARowAndEachLooksDifferent) {
    DrawnScene drawn(GetParam());
    eng::SceneObject* camera = drawn.scene.Create("MainCamera");
    camera->SetTag("MainCamera");
    // From 10.6 units away a 50 degree view reaches about 4.9 units above and below the height of
    // 0.55. That covers -4.4 to 5.5, enough for the lowest feet at -3.5 and the highest sampled
    // point at 4.85.
    camera->GetTransform().SetPosition({0, 0.55f, -10.6f});
    camera->GetTransform().LookAt({0, 0.55f, 0});
    camera->AddComponent<eng::Camera>()->fieldOfView = 50.0f;
    // Five rows of three, facing the camera.
    std::vector<glm::vec3> places;
    for (int skin = 0; skin < kSkinCount; ++skin) {
        // Skin 7 gets row 2 and column 1, which puts it at x 0 and y -0.1; skin 14, in row 4 and
        // column 2, stands at x 1.35 and y -3.5.
        int row = skin / 3, column = skin % 3;
        glm::vec3 at(1.35f * static_cast<float>(column - 1), 3.3f - 1.7f * static_cast<float>(row), 0.0f);
        eng::SceneObject* stand = drawn.scene.Create(ToString(static_cast<TypeSkin>(skin)));
        stand->GetTransform().SetPosition(at);
        stand->GetTransform().SetLocalEulerAngles({0, 180, 0});
        stand->GetTransform().SetLocalScale(glm::vec3(0.8f));
        HumanoidRigOptions options;
        options.layer = Layers::Npc;
        options.look = HumanoidLook::OfSkin(skin);
        HumanoidRig rig = HumanoidRigBuilder::Build(stand->GetTransform(), options);
        // The accessory draws only: nothing on it collides.
        for (eng::MeshRenderer* r : rig.model->GetComponentsInChildren<eng::MeshRenderer>()) {
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // name that begins with the word.
            if (r->Owner().Name().rfind("Accessory", 0) == 0) {
                EXPECT_EQ(r->Owner().GetComponent<eng::Collider>(), nullptr);
            }
        }
        // Kept in skin order, so an index into the list is also the skin's number when a failure
        // is named below.
        places.push_back(at);
    }
    Picture lineup = drawn.Draw(2);
    lineup.Keep(GetParam() ? "skins-gles.png" : "skins.png");

    // Seen from the camera, each figure (from its feet to above its head, a little to each side,
    // leaving out the sky between) is coloured unlike every other.
    eng::Camera* lens = camera->GetComponent<eng::Camera>();
    std::vector<glm::vec3> figures;
    for (const glm::vec3& feet : places) {
        glm::vec3 low = lens->WorldToViewportPoint(feet);
        glm::vec3 high = lens->WorldToViewportPoint(feet + glm::vec3(0, 1.55f, 0));
        glm::vec3 sum(0.0f);
        int n = 0;
        // Takes 31 heights by 9 columns, 279 samples a figure, reaching 0.032 of the picture's
        // width to either side of its middle.
        for (int i = 0; i <= 30; ++i)
            for (int j = -4; j <= 4; ++j) {
                glm::vec3 c = lineup.AtViewport(low.x + static_cast<float>(j) * 0.008f,
                                                low.y + (high.y - low.y) * static_cast<float>(i) / 30.0f);
                // Sky is bright in blue and clearly bluer than red: (0.6, 0.8, 0.95) is left out,
                // while a white shirt at (0.95, 0.95, 0.95) counts because its blue does not lead.
                bool sky = c.z > 0.85f && c.z > c.x + 0.1f;
                if (sky) continue;
                sum += c;
                ++n;
            }
        // Also guards the division below, which needs at least one sample that is not sky.
        ASSERT_GT(n, 20) << "a figure where it should stand";
        figures.push_back(sum / static_cast<float>(n));
    }
    // With b starting after a, each pair is compared once, 105 pairs for fifteen skins. Averages
    // of (0.50, 0.40, 0.30) and (0.52, 0.42, 0.30) lie about 0.028 apart and would fail.
    for (size_t a = 0; a < figures.size(); ++a)
        for (size_t b = a + 1; b < figures.size(); ++b)
            EXPECT_GT(glm::distance(figures[a], figures[b]), 0.03f)
                << ToString(static_cast<TypeSkin>(a)) << " and " << ToString(static_cast<TypeSkin>(b));
}

// The function replaces the default index in the test names with the GL path's name. GoogleTest
// wants such names unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Paths, SkinLineupPictureTest, ::testing::Values(false, true), [](const auto& info) {
    return info.param ? std::string("GlEs") : std::string("DesktopGl");
});

}  // namespace
