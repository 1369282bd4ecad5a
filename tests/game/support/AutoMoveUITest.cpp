/*
 * Checks an element that slides back and forth between two anchored positions. The fixture builds
 * it switched off, so its fields are set before it wakes, and each test switches it on and samples
 * the position as the clock runs. One way takes a second, so a full cycle is two.
 */
#include "fixtures/TestScene.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/support/AutoMoveUI.h"

#include <gtest/gtest.h>

namespace {

class AutoMoveUITest : public ::testing::Test {
protected:
    // Authored on an inactive element and then switched on, as a built scene wakes it.
    AutoMoveUITest() {
        auto* canvas = scene.Create("UI")->AddComponent<eng::Canvas>();
        arrow = eng::SceneObject::Create("Arrow", &canvas->GetTransform());
        arrow->SetActive(false);
        rect = &eng::RectTransform::Of(*arrow);
        // Far from both ends, so the jump to the start cannot pass by accident.
        rect->SetAnchoredPosition3D({-500.0f, -500.0f, 0.0f});
        mover = arrow->AddComponent<AutoMoveUI>();
        mover->_posFrom = {0.0f, 100.0f, 0.0f};
        mover->_posTo = {0.0f, 200.0f, 10.0f};
        mover->_timeMove = 1.0f;
    }
    float Y() { return rect->AnchoredPosition3D().y; }

    TestScene scene;
    eng::SceneObject* arrow = nullptr;
    eng::RectTransform* rect = nullptr;
    AutoMoveUI* mover = nullptr;
};

TEST_F(AutoMoveUITest, JumpsToTheStartAndPingPongsLinearly) {
    arrow->SetActive(true);
    EXPECT_EQ(rect->AnchoredPosition3D(), glm::vec3(0.0f, 100.0f, 0.0f)) << "at the start at once";
    scene->RunFor(0.5);
    EXPECT_NEAR(Y(), 150.0f, 2.0f);
    EXPECT_NEAR(rect->AnchoredPosition3D().z, 5.0f, 0.2f);
    scene->RunFor(0.5);
    EXPECT_NEAR(Y(), 200.0f, 2.0f);
    scene->RunFor(0.25);
    EXPECT_NEAR(Y(), 175.0f, 2.0f) << "and back";
    scene->RunFor(0.75);
    EXPECT_NEAR(Y(), 100.0f, 2.0f);
    // Two seconds, one full cycle, have passed. Another 3.5 is a cycle and a half back: up for 1
    // s, then down for 0.5 s, which is 150.
    scene->RunFor(3.5);
    EXPECT_NEAR(Y(), 150.0f, 2.0f) << "for ever";
}

TEST_F(AutoMoveUITest, DisablingStopsItAndEnablingStartsOver) {
    arrow->SetActive(true);
    scene->RunFor(0.5);
    mover->SetEnabled(false);
    float stoppedAt = Y();
    scene->RunFor(1.0);
    EXPECT_EQ(Y(), stoppedAt);

    // It had stopped near 150, so reading exactly 100 shows a fresh start and not a resumed move.
    mover->SetEnabled(true);
    EXPECT_EQ(Y(), 100.0f);
    scene->RunFor(0.25);
    EXPECT_NEAR(Y(), 125.0f, 2.0f) << "one tween, not two fighting";
}

}  // namespace
