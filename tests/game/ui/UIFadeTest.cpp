/*
 * Checks the colour fade of a backdrop image, which runs from the hide colour to the show colour
 * in about half a second. With alpha going from 0 to 0.8, the middle at 0.25 s is 0.4.
 */
#include "fixtures/TestScene.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/ui/UIFade.h"

#include <gtest/gtest.h>

namespace {

constexpr float kTolerance = 0.02f;

class UIFadeTest : public ::testing::Test {
protected:
    UIFadeTest() {
        auto* canvas = scene.Create("UI")->AddComponent<eng::Canvas>();
        eng::SceneObject* object = eng::SceneObject::Create("Backdrop", &canvas->GetTransform());
        image = object->AddComponent<eng::Image>();
        fade = object->AddComponent<UIFade>();
        fade->_hideValue = {0.0f, 0.0f, 0.0f, 0.0f};
        fade->_showValue = {0.0f, 0.0f, 0.0f, 0.8f};
    }
    float Alpha() const { return image->color.w; }

    TestScene scene;
    eng::Image* image = nullptr;
    UIFade* fade = nullptr;
};

TEST_F(UIFadeTest, ShowFadesInFromTheHideColourAndHideLeavesTheColour) {
    image->color = {1.0f, 1.0f, 1.0f, 1.0f};
    fade->Show();
    scene->RunFrames(1);
    EXPECT_LT(Alpha(), 0.1f) << "starts from the hide colour, not from the image's own";
    // One frame has already run, so it is subtracted to land on 0.25 s in total.
    scene->RunFor(0.25 - 1.0 / 60.0);
    EXPECT_NEAR(Alpha(), 0.4f, kTolerance);
    scene->RunFor(0.3);
    EXPECT_EQ(image->color, fade->_showValue);

    fade->Hide();
    // Hiding is given as long as a fade takes, and the colour must still not move.
    scene->RunFor(0.5);
    EXPECT_EQ(image->color, fade->_showValue);
}

TEST_F(UIFadeTest, ShowingAgainMidFadeReplaysFromTheHideColour) {
    fade->Show();
    scene->RunFor(0.4);
    ASSERT_GT(Alpha(), 0.5f);
    fade->Show();
    scene->RunFrames(1);
    EXPECT_LT(Alpha(), 0.1f);
    // Past the end of the first fade: only the second one still drives the colour.
    scene->RunFor(0.25 - 1.0 / 60.0);
    EXPECT_NEAR(Alpha(), 0.4f, kTolerance);
    scene->RunFor(0.3);
    EXPECT_EQ(image->color, fade->_showValue);
}

TEST_F(UIFadeTest, InactiveElementSkipsItsFade) {
    image->color = {0.2f, 0.3f, 0.4f, 0.5f};
    // A show requested while inactive is dropped, not postponed: reactivating the object does not
    // start it, and the colour set above stays.
    fade->Owner().SetActive(false);
    fade->Show();
    fade->Owner().SetActive(true);
    scene->RunFor(0.6);
    EXPECT_EQ(image->color, glm::vec4(0.2f, 0.3f, 0.4f, 0.5f));
}

}  // namespace
