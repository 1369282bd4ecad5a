// The immediate-mode GUI: what a pass records, and a button that answers a press released on it.
#include "fixtures/TestScene.h"

#include "engine/input/Input.h"
#include "engine/ui/Gui.h"
#include "game/support/FPSDisplay.h"

#include <gtest/gtest.h>

namespace {

// Issues a label and then a button in each pass. The tests rely on that order when they read
// command 0 and command 1.
struct Overlay : eng::Component {
    int clicks = 0;
    void OnGUI() override {
        eng::Gui::Label({0, 0, 400, 50}, "hello");
        // Button() both records the control and reports a click. Counting shows whether one click
        // is reported in more than one pass.
        if (eng::Gui::Button({100, 100, 200, 80}, "Press")) ++clicks;
    }
};

// The screen counts from the bottom; the GUI from the top of the 1920-high screen.
constexpr glm::vec2 kOnTheButton{200, 1920 - 140};

// The button covers 100..300 across and 100..180 down from the top. Its middle is (200, 140)
// there, which is (200, 1780) on the screen.
TEST(GuiTest, AButtonClicksWhenAPressThatBeganOnItIsReleasedOnIt) {
    TestScene scene;
    auto* overlay = scene.Create("Overlay")->AddComponent<Overlay>();
    scene->RunFrames(2);
    // Two frames have run, yet there are two commands and not four: a new pass replaces the one
    // before.
    ASSERT_EQ(eng::Gui::CommandCount(), 2u);
    EXPECT_EQ(eng::Gui::CommandAt(0).text, "hello");
    EXPECT_EQ(eng::Gui::CommandAt(1).kind, eng::Gui::Command::Kind::Button);

    eng::Input::Tap(kOnTheButton);
    scene->RunFrames(3);
    EXPECT_EQ(overlay->clicks, 1);

    // Released elsewhere: no click.
    eng::Input::InjectPointerDown(kOnTheButton);
    // A frame of its own for the press, so that the button has to remember where it began.
    scene->RunFrames(1);
    // x 900 is far beyond the button's right edge at 300, so this misses it whichever way y
    // counts.
    eng::Input::InjectPointerUp({900, 100});
    scene->RunFrames(2);
    EXPECT_EQ(overlay->clicks, 1);

    // Pressed elsewhere and released on it: no click either.
    eng::Input::InjectPointerDown({900, 100});
    scene->RunFrames(1);
    eng::Input::InjectPointerUp(kOnTheButton);
    scene->RunFrames(2);
    EXPECT_EQ(overlay->clicks, 1);
}

TEST(GuiTest, APassIsForgottenOnceAFrameGoesByWithoutIt) {
    TestScene scene;
    eng::SceneObject* object = scene.Create("Overlay");
    object->AddComponent<Overlay>();
    scene->RunFrames(2);
    EXPECT_EQ(eng::Gui::CommandCount(), 2u);
    // An inactive object makes no pass, and one frame without it must empty the recorded list.
    object->SetActive(false);
    scene->RunFrames(1);
    EXPECT_EQ(eng::Gui::CommandCount(), 0u);
}

TEST(FPSDisplayTest, ShowsTheSmoothedFrameRateTopRightAndAReloadButtonTopLeft) {
    TestScene scene;
    auto* fps = scene.Create("FPS")->AddComponent<FPSDisplay>();
    fps->m_showScreenSize = true;
    // Long enough for the smoothed time to settle; at 60 frames a second this is five seconds.
    scene->RunFrames(300);
    EXPECT_NEAR(1.0f / fps->SmoothedFrameTime(), 60.0f, 0.5f);
    EXPECT_EQ(fps->Text(), "60.0fps\nscreen\t= (1080 x 1920)\n");
    ASSERT_EQ(eng::Gui::CommandCount(), 2u);
    const eng::Gui::Command& label = eng::Gui::CommandAt(0);
    EXPECT_EQ(label.style.alignment, eng::TextAlignment::TopRight);
    EXPECT_EQ(label.style.color, glm::vec4(1, 0, 0, 1));
    // 3 % of 1920 is 57.6, and the fraction is dropped rather than rounded up.
    EXPECT_FLOAT_EQ(label.style.fontSize, 57.0f) << "3 % of the screen's height, whole";
    const eng::Gui::Command& reload = eng::Gui::CommandAt(1);
    EXPECT_EQ(reload.text, "Reload");
    EXPECT_FLOAT_EQ(reload.rect.width, 1080.0f * 0.15f);
}

}  // namespace
