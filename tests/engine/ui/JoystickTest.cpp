/*
 * Drives an on-screen stick with injected touches and keys and compares its two axis values.
 * Press, DragTo and Release each inject one event and run one frame, so the stick has handled it
 * before the values are read. Offsets count from the screen's centre, which is also the centre of
 * the resting stick, so 100 px of offset is a full push. Release lets go at the last pointer
 * position and so belongs after a press.
 */
#include "fixtures/TestScene.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

using eng::Input;
using eng::Key;

// A 600x600 touch area in the middle of a 1080x1920 screen (scale 1) holding a 200x200 background,
// so one radius is 100 px.
class JoystickTest : public ::testing::Test {
protected:
    // The touch area holds the background, which holds the handle. The stick component sits on the
    // area, the one object here with an image to hit, so a press anywhere in the area reaches it.
    JoystickTest() {
        auto* canvas = scene.Create("UI")->AddComponent<eng::Canvas>();
        eng::SceneObject* area = eng::SceneObject::Create("Joystick", &canvas->GetTransform());
        eng::RectTransform::Of(*area).SetSizeDelta({600.0f, 600.0f});
        area->AddComponent<eng::Image>()->color.w = 0.0f;  // invisible, still catches touches
        background = &Rect("Background", area->GetTransform(), 200.0f);
        handle = &Rect("Handle", background->GetTransform(), 80.0f);
        stick = area->AddComponent<eng::Joystick>();
        // Both parts are handed over before the first frame runs.
        stick->background = background;
        stick->handle = handle;
    }
    eng::RectTransform& Rect(const std::string& name, eng::Transform& parent, float size) {
        eng::RectTransform& r = eng::RectTransform::Of(*eng::SceneObject::Create(name, &parent));
        r.SetSizeDelta({size, size});
        return r;
    }
    void Press(glm::vec2 offset = {0, 0}) {
        Input::InjectPointerDown(centre + offset);
        scene->RunFrames(1);
    }
    // The offset is measured from the screen's centre, not from where the pointer was last.
    void DragTo(glm::vec2 offset) {
        Input::InjectPointerMove(centre + offset);
        scene->RunFrames(1);
    }
    void Release() {
        // Letting go in place adds no movement of its own.
        Input::InjectPointerUp(Input::PointerPosition());
        scene->RunFrames(1);
    }
    void ExpectValues(float h, float v, const char* when) {
        EXPECT_NEAR(stick->Horizontal(), h, 1e-4f) << when;
        EXPECT_NEAR(stick->Vertical(), v, 1e-4f) << when;
    }

    static constexpr glm::vec2 centre{540.0f, 960.0f};
    TestScene scene;
    eng::RectTransform* background = nullptr;
    eng::RectTransform* handle = nullptr;
    eng::Joystick* stick = nullptr;
};

TEST_F(JoystickTest, DragSetsValuesByRadiusAndReleaseReturnsToZero) {
    Press();
    ExpectValues(0.0f, 0.0f, "pressed on the centre");
    // 3 px of a 100 px radius is 0.03.
    DragTo({3.0f, 0.0f});
    ExpectValues(0.03f, 0.0f, "the first pixels count, no drag threshold");
    DragTo({50.0f, -20.0f});
    ExpectValues(0.5f, -0.2f, "half a radius right, a fifth down");
    EXPECT_NEAR(handle->AnchoredPosition().x, 50.0f, 1e-3f) << "the handle follows";

    DragTo({0.0f, 300.0f});
    ExpectValues(0.0f, 1.0f, "clamped to the rim");
    EXPECT_NEAR(handle->AnchoredPosition().y, 100.0f, 1e-3f) << "and the handle stays on it";
    // (3, 3) in radii is about 4.24 long. It is shortened to (0.707, 0.707), not cut to 1 on each
    // axis.
    DragTo({300.0f, 300.0f});
    EXPECT_NEAR(glm::length(stick->Direction()), 1.0f, 1e-4f) << "diagonals clamp to the unit circle";

    Release();
    ExpectValues(0.0f, 0.0f, "released");
    EXPECT_EQ(handle->AnchoredPosition(), glm::vec2(0.0f));
    EXPECT_FALSE(stick->IsDragging());
}

TEST_F(JoystickTest, DragMustStartOnTheArea) {
    // The area ends 300 px above the centre, so this press misses it. The move that follows does
    // cross the stick and would read 0.5 if the stick took it.
    Input::InjectPointerDown(centre + glm::vec2(0.0f, 500.0f));
    scene->RunFrames(1);
    DragTo({50.0f, 0.0f});
    ExpectValues(0.0f, 0.0f, "a drag from outside does not grab it");
}

TEST_F(JoystickTest, DeadZoneZeroesSmallDeflections) {
    stick->deadZone = 0.2f;
    Press();
    // About 14.1 px from the centre, or 0.141, which is below 0.2. The zone is tested against the
    // distance, and both axes go to zero together.
    DragTo({10.0f, 10.0f});
    ExpectValues(0.0f, 0.0f, "inside the dead zone");
    DragTo({30.0f, 0.0f});
    // The value is not stretched to start from zero at the zone's edge; that would give 0.125
    // here.
    ExpectValues(0.3f, 0.0f, "outside it, the plain value");
}

struct SnapCase {
    const char* name;
    glm::vec2 drag;
    float h, v;
};

class JoystickSnapTest : public JoystickTest, public ::testing::WithParamInterface<SnapCase> {};

// The diagonal case expects (1, 1), so snapped values are not held to the unit circle. An axis at
// 0.2 beside one at 0.6 snaps to 0, while 0.25 beside 0.3 snaps to a full step.
TEST_P(JoystickSnapTest, SnapsEachAxisToMinusOneZeroOrOne) {
    stick->snapX = stick->snapY = true;
    Press();
    DragTo(GetParam().drag);
    ExpectValues(GetParam().h, GetParam().v, "snapped");
}

INSTANTIATE_TEST_SUITE_P(Directions, JoystickSnapTest,
                         ::testing::Values(SnapCase{"MostlyRight", {60.0f, 20.0f}, 1.0f, 0.0f},
                                           SnapCase{"Diagonal", {50.0f, 50.0f}, 1.0f, 1.0f},
                                           SnapCase{"MostlyDown", {10.0f, -60.0f}, 0.0f, -1.0f},
                                           SnapCase{"DownLeft", {-30.0f, -25.0f}, -1.0f, -1.0f},
                                           SnapCase{"Centre", {0.0f, 0.0f}, 0.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<SnapCase>& info) {
                             // The case names are plain letters already, so they can serve as test
                             // names unchanged.
                             return std::string(info.param.name);
                         });

TEST_F(JoystickTest, KeyboardFeedsItWhileNoDragIsActive) {
    Input::InjectKey(Key::RightArrow, true);
    scene->RunFrames(1);
    ExpectValues(1.0f, 0.0f, "right arrow");

    // A key stays down until it is released. Left held, the right arrow would oppose A.
    Input::InjectKey(Key::RightArrow, false);
    Input::InjectKey(Key::W, true);
    Input::InjectKey(Key::A, true);
    scene->RunFrames(1);
    ExpectValues(-0.70711f, 0.70711f, "W and A: up-left, no longer than a full push");

    // W and A stay held from here to the end, so their values can return once the drag is over.
    Press();
    DragTo({0.0f, -50.0f});
    ExpectValues(0.0f, -0.5f, "a drag overrides the keys");
    Release();
    ExpectValues(-0.70711f, 0.70711f, "and the keys are back after it");

    // No frame runs before the check, so the flag has to take effect when the values are read.
    stick->keyboardInput = false;
    ExpectValues(0.0f, 0.0f, "switched off");
}

TEST_F(JoystickTest, FloatingStickMovesToThePressAndBack) {
    stick->mode = eng::Joystick::Mode::Floating;
    // Inside the area but outside the resting background, which reaches only 100 px. The
    // background's centre moves to (540 + 200, 960 - 150).
    Press({200.0f, -150.0f});
    EXPECT_NEAR(background->ScreenCenter().x, 740.0f, 1e-3f);
    EXPECT_NEAR(background->ScreenCenter().y, 810.0f, 1e-3f);
    ExpectValues(0.0f, 0.0f, "centred under the finger");
    // 50 px right of the press is half a radius. Measured from the resting centre it would be
    // clamped to the rim.
    DragTo({250.0f, -150.0f});
    ExpectValues(0.5f, 0.0f, "measured from where it landed");
    Release();
    EXPECT_EQ(background->AnchoredPosition(), glm::vec2(0.0f));
}

TEST_F(JoystickTest, DisablingMidDragLetsGo) {
    Press();
    DragTo({80.0f, 0.0f});
    // The pointer is never released in this test, so the later move still belongs to the old
    // press. It would read 0.9 if the stick had kept the drag.
    stick->SetEnabled(false);
    stick->SetEnabled(true);
    ExpectValues(0.0f, 0.0f, "re-enabled");
    DragTo({90.0f, 0.0f});
    ExpectValues(0.0f, 0.0f, "the old drag does not come back");
}

}  // namespace
