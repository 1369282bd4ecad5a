/*
 * Checks how a UI rectangle is placed from its anchors, pivot, offsets and size inside a parent
 * frame. Each test makes children of the frame, changes the layout and reads screen corners, the
 * local rectangle or the anchored position back. No canvas update is asked for between a write and
 * a read, so the getters must already reflect the latest setters. Only the tween test runs the
 * scene, because a tween needs time to pass.
 */
#include "fixtures/TestScene.h"

#include "engine/routine/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

using eng::RectTransform;

// A 1080x1920 screen at scale 1, so canvas units are pixels, with a 400x200 frame in its middle:
// the frame spans x 340..740 and y 860..1060.
class RectTransformTest : public ::testing::Test {
protected:
    RectTransformTest() {
        canvas = scene.Create("UI")->AddComponent<eng::Canvas>();
        frame = &Make("Frame", canvas->GetTransform());
        // The anchors are left at their default, a single point in the middle, so the size delta
        // is the full size.
        frame->SetSizeDelta({400.0f, 200.0f});
    }
    RectTransform& Make(const std::string& name, eng::Transform& parent) {
        return RectTransform::Of(*eng::SceneObject::Create(name, &parent));
    }

    TestScene scene;
    eng::Canvas* canvas = nullptr;
    RectTransform* frame = nullptr;
};

struct CornerCase {
    const char* name;
    // These are filled by position and share one type, so values in the wrong order still compile.
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    glm::vec2 bottomLeft, topRight;
};

class RectCornersTest : public RectTransformTest, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(RectCornersTest, PlacesTheRectangleByAnchorsPivotAndSize) {
    const CornerCase& c = GetParam();
    RectTransform& rect = Make("Child", frame->GetTransform());
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetSizeDelta(c.sizeDelta);
    rect.SetAnchoredPosition(c.anchoredPosition);

    auto corners = rect.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, c.bottomLeft.x, 1e-3f);
    EXPECT_NEAR(corners[0].y, c.bottomLeft.y, 1e-3f);
    EXPECT_NEAR(corners[2].x, c.topRight.x, 1e-3f);
    EXPECT_NEAR(corners[2].y, c.topRight.y, 1e-3f);
    EXPECT_NEAR(corners[1].x, c.bottomLeft.x, 1e-3f) << "corners run bottom-left, top-left, top-right, ...";
    EXPECT_NEAR(corners[1].y, c.topRight.y, 1e-3f);

    // The local rectangle depends on size and pivot, not on position. A 100 wide one with its
    // pivot at the right edge starts at x -100.
    eng::UiRect local = rect.Rect();
    EXPECT_NEAR(local.width, c.topRight.x - c.bottomLeft.x, 1e-3f);
    EXPECT_NEAR(local.x, -c.pivot.x * local.width, 1e-3f) << "local space has the pivot at the origin";
}

// With anchors on opposite corners the size delta is added to the parent's size: 400 - 20 by 200 -
// 40 is 380x160, centred on (540, 960), so it covers x 350..730 and y 880..1040. Across, the
// anchors give the width of 400 and the height is the plain 30; its bottom pivot stands 5 above
// the middle, at 965. At the top right, the pivot is 10 inside the frame's corner (740, 1060).
INSTANTIATE_TEST_SUITE_P(
    Layouts, RectCornersTest,
    ::testing::Values(
        CornerCase{
            "Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935}, {590, 985}},
        CornerCase{"BottomLeft", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {350, 880}, {450, 930}},
        CornerCase{"TopRight", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {630, 1000}, {730, 1050}},
        CornerCase{"StretchedWithMargins",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-20, -40},
                   {350, 880},
                   {730, 1040}},
        CornerCase{
            "StretchedAcross", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 5}, {0, 30}, {340, 965}, {740, 995}},
        CornerCase{
            "PivotTopLeft", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {540, 910}, {640, 960}}),
    [](const ::testing::TestParamInfo<CornerCase>& info) { return std::string(info.param.name); });

TEST_F(RectTransformTest, ScaleAndRotationOfTheTransformApplyAroundThePivot) {
    RectTransform& rect = Make("Child", frame->GetTransform());
    rect.SetSizeDelta({100.0f, 50.0f});
    // The pivot is now the bottom-left corner and stands at (540, 960). Doubled to 200x100, the
    // rectangle must grow from there to (740, 1060).
    rect.SetPivot({0.0f, 0.0f});
    rect.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    auto corners = rect.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 540.0f, 1e-3f);
    EXPECT_NEAR(corners[2].x, 740.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 1060.0f, 1e-3f);

    // Undone first, so that the turn is checked alone.
    rect.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    rect.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    // Turned a quarter anticlockwise about the pivot: it now extends up and to the left.
    EXPECT_TRUE(rect.ContainsScreenPoint({520.0f, 1040.0f}));
    // Inside the rectangle before the turn, which covered x 540..640 and y 960..1010. After it x
    // is 490..540 and y 960..1060.
    EXPECT_FALSE(rect.ContainsScreenPoint({580.0f, 980.0f}));
}

TEST_F(RectTransformTest, StretchedChildrenFollowTheirParentsSize) {
    RectTransform& bar = Make("Bar", frame->GetTransform());
    bar.FillParent();
    RectTransform& pin = Make("Pin", frame->GetTransform());
    pin.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    pin.SetSizeDelta({10.0f, 10.0f});

    // Resized after the children are laid out. The frame grows on both sides of its middle and now
    // covers x 240..840.
    frame->SetSizeDelta({600.0f, 200.0f});
    EXPECT_NEAR(bar.Rect().width, 600.0f, 1e-3f);
    EXPECT_NEAR(bar.GetWorldCorners()[0].x, 240.0f, 1e-3f);
    EXPECT_NEAR(pin.ScreenCenter().x, 840.0f, 1e-3f) << "the pin rides the parent's right edge";
    // Following the parent must not rewrite the stored position; only the point it is measured
    // from has moved.
    EXPECT_EQ(pin.AnchoredPosition(), glm::vec2(0.0f));
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsKeepsTheAnchors) {
    RectTransform& bar = Make("Bar", frame->GetTransform());
    bar.FillParent();
    // The stretched anchors already span 400, so a width of 300 is stored as a size delta of -100.
    bar.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300.0f);
    EXPECT_NEAR(bar.Rect().width, 300.0f, 1e-3f);
    EXPECT_NEAR(bar.SizeDelta().x, -100.0f, 1e-3f);
    EXPECT_EQ(bar.AnchorMax(), glm::vec2(1.0f));

    RectTransform& box = Make("Box", frame->GetTransform());
    // Here the anchors meet in a point and contribute nothing, so 70 is stored as it is.
    box.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 70.0f);
    EXPECT_NEAR(box.Rect().height, 70.0f, 1e-3f);
}

TEST_F(RectTransformTest, OffsetsMoveTheEdgesAndKeepTheOthers) {
    RectTransform& bar = Make("Bar", frame->GetTransform());
    bar.FillParent();
    // Each offset counts from its own corner of the frame: 340 + 10 and 860 + 20 at the bottom
    // left, then 740 - 30 and 1060 + 0 at the top right. The second call must not shift the edges
    // set by the first.
    bar.SetOffsetMin({10.0f, 20.0f});
    bar.SetOffsetMax({-30.0f, 0.0f});
    auto corners = bar.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 350.0f, 1e-3f);
    EXPECT_NEAR(corners[0].y, 880.0f, 1e-3f);
    EXPECT_NEAR(corners[2].x, 710.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 1060.0f, 1e-3f);
}

TEST_F(RectTransformTest, WritingTheTransformPositionMovesTheAnchoredPosition) {
    RectTransform& box = Make("Box", frame->GetTransform());
    box.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    // A starting value unlike the expected result, so the check fails if the write to the
    // transform does not come through.
    box.SetAnchoredPosition3D({5.0f, 5.0f, 2.0f});
    box.GetTransform().SetPosition({600.0f, 1000.0f, 2.0f});  // screen point, as the HUD places a frame
    // The anchor is the frame's bottom-left corner (340, 860), which leaves 600 - 340 and 1000 -
    // 860.
    EXPECT_NEAR(box.AnchoredPosition().x, 260.0f, 1e-3f);
    EXPECT_NEAR(box.AnchoredPosition().y, 140.0f, 1e-3f);
    EXPECT_NEAR(box.AnchoredPosition3D().z, 2.0f, 1e-3f);
    EXPECT_NEAR(box.ScreenCenter().x, 600.0f, 1e-3f);
}

TEST_F(RectTransformTest, TransformTweensWorkOnUiElements) {
    RectTransform& box = Make("Box", frame->GetTransform());
    box.SetSizeDelta({100.0f, 100.0f});
    eng::Tweens::Scale(box.GetTransform(), 0.5f, 0.5f);
    // Runs a little past the tween's half second, so the final scale has been reached.
    scene->RunFor(0.6);
    auto corners = box.GetWorldCorners();
    // Measured between corners because the scale acts there: the 100 wide box is 50 on the screen.
    EXPECT_NEAR(corners[2].x - corners[0].x, 50.0f, 1e-3f);
}

}  // namespace
