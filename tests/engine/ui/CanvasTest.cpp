/*
 * Checks how a canvas fits a layout designed for 1080x1920 onto other screens. A table of screens
 * covers the two scale modes, and single tests cover unit conversion, resizing, nesting, the safe
 * area and a strip kept free at the bottom. Scale and size belong together: the canvas size in
 * units times the scale gives the pixels it covers. World corners come out in pixels, with corner
 * 0 at the bottom left and corner 2 at the top right.
 */
#include "fixtures/TestScene.h"

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

// A screen and the scale expected on it. Without `expand` the scale is (width/1080)^(1-match) *
// (height/1920)^match, a blend of the two ratios. With it the scale is the smaller ratio, and
// `match` has no effect on the expected values.
struct ScaleCase {
    int width, height;
    float match;
    float scale;
    bool expand = false;  // the default mode, which never leaves fewer units than the reference
};

class CanvasScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaleTest, ScalesTheReferenceLayoutToTheScreen) {
    const ScaleCase& c = GetParam();
    // The screen size goes into the options before the scene is built from them.
    eng::RuntimeOptions options;
    options.screenWidth = c.width;
    options.screenHeight = c.height;
    TestScene scene(options);
    eng::SceneObject* root = scene.Create("UI");
    auto* canvas = root->AddComponent<eng::Canvas>();
    canvas->scaleMode = c.expand ? eng::Canvas::ScaleMode::Expand : eng::Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->matchWidthOrHeight = c.match;

    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
    glm::vec2 size = canvas->CanvasSize();
    // Multiplying back by the expected scale checks the size in pixels. At 1080x2400 and 1.118034
    // the canvas is about 966 units wide, and 966 * 1.118034 is 1080 again.
    EXPECT_NEAR(size.x * c.scale, static_cast<float>(c.width), 1e-2f);
    EXPECT_NEAR(size.y * c.scale, static_cast<float>(c.height), 1e-2f);

    // The root covers the screen exactly, whatever the scale.
    auto corners = canvas->Rect().GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 0.0f, 1e-2f);
    EXPECT_NEAR(corners[0].y, 0.0f, 1e-2f);
    EXPECT_NEAR(corners[2].x, static_cast<float>(c.width), 1e-2f);
    EXPECT_NEAR(corners[2].y, static_cast<float>(c.height), 1e-2f);
}

// For 1080x2400 the ratios are 1 and 1.25: match 0 takes 1, match 1 takes 1.25, and 0.5 gives
// sqrt(1.25) = 1.118034. For 1920x1080 they are 1.7778 and 0.5625, whose product is 1, while
// expand takes the smaller, 0.5625. For 1080x2340 expand takes min(1, 1.21875) = 1.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTest,
                         ::testing::Values(ScaleCase{1080, 1920, 0.5f, 1.0f},  // the reference
                                           ScaleCase{540, 960, 0.5f, 0.5f},    // same shape, half size
                                           ScaleCase{720, 1280, 0.5f, 2.0f / 3.0f},
                                           ScaleCase{1080, 2400, 0.5f, 1.118034f},  // a taller phone
                                           ScaleCase{1920, 1080, 0.5f, 1.0f},     // landscape: ratios cancel
                                           ScaleCase{1080, 2400, 0.0f, 1.0f},     // width only
                                           ScaleCase{1080, 2400, 1.0f, 1.25f},    // height only
                                           ScaleCase{1080, 1920, 0.5f, 1.0f, true},
                                           ScaleCase{540, 960, 0.5f, 0.5f, true},
                                           ScaleCase{1080, 2340, 0.5f, 1.0f, true},  // taller: full width
                                           ScaleCase{540, 1170, 0.5f, 0.5f, true},
                                           ScaleCase{1920, 1080, 0.5f, 0.5625f, true}));  // wider: full height

TEST(CanvasTest, ConvertsBetweenScreenPixelsAndCanvasUnits) {
    eng::RuntimeOptions options;
    options.screenWidth = 540;
    options.screenHeight = 960;
    TestScene scene(options);
    auto* canvas = scene.Create("UI")->AddComponent<eng::Canvas>();
    // Half the reference size on both axes makes the scale 0.5, so (270, 100) pixels become (540,
    // 200) units. Dividing by 0.5 loses nothing in floating point, which is why exact comparison
    // works.
    EXPECT_EQ(canvas->ScreenToCanvas({270.0f, 100.0f}), glm::vec2(540.0f, 200.0f));
    EXPECT_EQ(canvas->CanvasToScreen({540.0f, 200.0f}), glm::vec2(270.0f, 100.0f));

    // A 200x100 element in canvas units covers 100x50 pixels.
    eng::SceneObject* box = eng::SceneObject::Create("Box", &canvas->GetTransform());
    eng::RectTransform& rect = eng::RectTransform::Of(*box);
    rect.SetSizeDelta({200.0f, 100.0f});
    auto corners = rect.GetWorldCorners();
    EXPECT_NEAR(corners[2].x - corners[0].x, 100.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y - corners[0].y, 50.0f, 1e-3f);
    // No position was set, so the box sits in the middle of the 540 pixel width.
    EXPECT_NEAR(rect.ScreenCenter().x, 270.0f, 1e-3f);
}

TEST(CanvasTest, FollowsAScreenResize) {
    TestScene scene;
    auto* canvas = scene.Create("UI")->AddComponent<eng::Canvas>();
    eng::SceneObject* corner = eng::SceneObject::Create("Corner", &canvas->GetTransform());
    eng::RectTransform& rect = eng::RectTransform::Of(*corner);
    // Anchors and pivot at (1, 1) tie the rect's own top-right corner to that of the canvas.
    rect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({1.0f, 1.0f});
    rect.SetSizeDelta({100.0f, 100.0f});
    EXPECT_NEAR(rect.GetWorldCorners()[2].x, 1080.0f, 1e-2f);

    // No frame is run between the resize and the next read, so the corners have to be worked out
    // from the current screen size and not from a layout kept from the last frame.
    scene->GetApp().screenWidth = 540;
    scene->GetApp().screenHeight = 960;
    auto corners = rect.GetWorldCorners();
    EXPECT_NEAR(corners[2].x, 540.0f, 1e-2f) << "stays pinned to the top-right corner";
    EXPECT_NEAR(corners[2].y, 960.0f, 1e-2f);
    EXPECT_NEAR(corners[2].x - corners[0].x, 50.0f, 1e-2f) << "and scales with the canvas";
}

// A canvas under another one takes the root's scale and keeps its own rect. The panel's 200 units
// are 100 pixels around the middle at 270, so its left edge is at 270 - 50 = 220; stretched like a
// root it would start at 0.
TEST(CanvasTest, NestedCanvasSharesTheRootScaleAndLayout) {
    eng::RuntimeOptions options;
    options.screenWidth = 540;
    options.screenHeight = 960;
    TestScene scene(options);
    auto* root = scene.Create("UI")->AddComponent<eng::Canvas>();
    eng::SceneObject* panel = eng::SceneObject::Create("Panel", &root->GetTransform());
    eng::RectTransform::Of(*panel).SetSizeDelta({200.0f, 200.0f});
    auto* nested = panel->AddComponent<eng::Canvas>();
    EXPECT_FALSE(nested->IsRootCanvas());
    EXPECT_FLOAT_EQ(nested->ScaleFactor(), 0.5f);
    EXPECT_NEAR(nested->Rect().GetWorldCorners()[0].x, 220.0f, 1e-3f) << "placed as an ordinary element";
}

TEST(ScreenSafeAreaTest, IsTheWholeScreenUntilThePlatformSetsOne) {
    TestScene scene;
    eng::ScreenRect whole = eng::Screen::safeArea();
    EXPECT_EQ(whole.width, 1080.0f);
    EXPECT_EQ(whole.height, 1920.0f);

    // Takes 90 pixels off each end: 90 + 1740 + 90 = 1920.
    scene->GetApp().safeArea = {0.0f, 90.0f, 1080.0f, 1740.0f};  // a notch and a home bar
    eng::ScreenRect safe = eng::Screen::safeArea();
    EXPECT_EQ(safe.y, 90.0f);
    EXPECT_EQ(safe.height, 1740.0f);
}

TEST(CanvasTest, ABannerStripLeavesTheLayoutItsFullHeightAboveIt) {
    TestScene scene;  // 1080x1920
    auto* game = scene.Create("Game")->AddComponent<eng::Canvas>();
    auto* overlay = scene.Create("Overlay")->AddComponent<eng::Canvas>();
    // With the flag off this canvas ignores the strip. The game canvas keeps the default and makes
    // room for it.
    overlay->clearOfBottomStrip = false;
    eng::SceneObject* bottom = eng::SceneObject::Create("Bottom", &game->GetTransform());
    eng::RectTransform& rect = eng::RectTransform::Of(*bottom);
    // Anchored and pivoted at the bottom middle, so corner 0 shows where the canvas's bottom edge
    // lies.
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({100, 100});

    // 150 of 1920 pixels go to the strip and 1770 remain. The smaller ratio is then 1770/1920 =
    // 0.921875, which keeps the height at 1920 units and makes the width 1080/0.921875, about
    // 1171.5.
    eng::Screen::SetBottomStrip(150.0f);
    scene->RunFrames(1);
    EXPECT_NEAR(rect.GetWorldCorners()[0].y, 150.0f, 0.01f) << "the bottom edge sits on the strip";
    EXPECT_NEAR(game->CanvasSize().y, 1920.0f, 0.01f) << "still the reference height";
    EXPECT_GT(game->CanvasSize().x, 1080.0f) << "wider instead";
    EXPECT_EQ(overlay->CanvasSize(), glm::vec2(1080.0f, 1920.0f)) << "the banner's own canvas is the screen";

    eng::Screen::SetBottomStrip(0.0f);
    scene->RunFrames(1);
    EXPECT_NEAR(rect.GetWorldCorners()[0].y, 0.0f, 0.01f);
    EXPECT_EQ(game->CanvasSize(), glm::vec2(1080.0f, 1920.0f));
}

}  // namespace
