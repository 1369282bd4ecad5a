/*
 * Checks how a UI element slides between its hide and show positions: where a slide starts, how
 * far it has come at given times, and what stops or prevents it. The fixture puts a banner with a
 * UIMove under a canvas. Tests call Show or Hide, advance the scene by frames or seconds, then
 * compare the anchored position with a linear path.
 */
#include "fixtures/TestScene.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIMove.h"

#include <gtest/gtest.h>

namespace {

constexpr float kTolerance = 1.0f;  // pixels

class UIMoveTest : public ::testing::Test {
protected:
    UIMoveTest() {
        auto* canvas = scene.Create("UI")->AddComponent<eng::Canvas>();
        eng::SceneObject* object = eng::SceneObject::Create("Banner", &canvas->GetTransform());
        rect = &eng::RectTransform::Of(*object);
        move = object->AddComponent<UIMove>();
        // The two positions are 600 apart in y, which the expected midpoints rest on. They also
        // differ in z, so comparing whole vectors at the end covers that axis too.
        move->_hidePos = {0.0f, -400.0f, 0.0f};
        move->_showPos = {0.0f, 200.0f, 10.0f};
    }
    float Y() { return rect->AnchoredPosition3D().y; }

    TestScene scene;
    eng::RectTransform* rect = nullptr;
    UIMove* move = nullptr;
};

TEST_F(UIMoveTest, ShowSlidesFromTheHidePositionEvenIfNeverHidden) {
    rect->SetAnchoredPosition3D({300.0f, 900.0f, 0.0f});
    move->Show();
    scene->RunFrames(1);
    // One 1/60 s frame of a 0.5 s slide covers 600 / 30 = 20, giving about -380. A slide from 900
    // would still be far above the limit.
    EXPECT_LT(Y(), -350.0f) << "starts at the hide position, not where the rectangle stood";
    // Takes off the frame already run, so the total is 0.25 s and y is -400 + 0.5 * 600 = -100.
    scene->RunFor(0.25 - 1.0 / 60.0);
    EXPECT_NEAR(Y(), -100.0f, kTolerance) << "linear: half way after half the show time";
    scene->RunFor(0.3);
    EXPECT_EQ(rect->AnchoredPosition3D(), move->_showPos);
    EXPECT_FALSE(move->Tweener().IsActive());
}

TEST_F(UIMoveTest, HideSlidesFromTheShowPositionOverTheHideTime) {
    rect->SetAnchoredPosition3D({0.0f, -400.0f, 0.0f});  // already hidden: still slides from shown
    move->Hide();
    scene->RunFrames(1);
    EXPECT_GT(Y(), 150.0f);
    // With the first frame this makes six, or 0.1 s: 200 - 0.4 * 600 = -40.
    scene->RunFrames(5);
    EXPECT_NEAR(Y(), -40.0f, kTolerance) << "0.1 s into 0.25 s: 40 % of the way down";
    scene->RunFor(0.15);
    EXPECT_EQ(rect->AnchoredPosition3D(), move->_hidePos);
}

TEST_F(UIMoveTest, SwitchingOffStopsTheSlideWhereItStandsAndTheNextShowStartsOver) {
    move->Show();
    scene->RunFor(0.25);
    move->Owner().SetActive(false);
    float stoppedAt = Y();
    scene->RunFor(0.5);
    EXPECT_EQ(Y(), stoppedAt) << "killed, not completed";

    move->Owner().SetActive(true);
    move->Show();
    scene->RunFrames(1);
    EXPECT_LT(Y(), -350.0f);
}

TEST_F(UIMoveTest, InactiveElementSkipsItsSlide) {
    eng::SceneObject* parent = eng::SceneObject::Create("Hidden parent");
    move->GetTransform().SetParent(&parent->GetTransform(), false);
    // Matches neither end of the slide, so a skipped call that still placed the element would show
    // up.
    rect->SetAnchoredPosition3D({1.0f, 2.0f, 3.0f});
    parent->SetActive(false);  // active itself, but not in the hierarchy
    move->Show();
    move->Hide();
    EXPECT_FALSE(move->Tweener().IsActive());
    parent->SetActive(true);
    // Longer than either slide, so one that was merely held back until the parent returned would
    // have moved the element by now.
    scene->RunFor(0.6);
    EXPECT_EQ(rect->AnchoredPosition3D(), glm::vec3(1.0f, 2.0f, 3.0f));
}

}  // namespace
