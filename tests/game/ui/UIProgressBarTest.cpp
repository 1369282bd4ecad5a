/*
 * Checks that a progress bar turns a progress value into an arrow height and a fill amount, and
 * passes text and colour on to its label and image. The fixture wires a bar to an arrow, a fill
 * image and a label under a canvas. Tests call the update methods and read those parts directly,
 * mostly without running a frame.
 */
#include "fixtures/TestScene.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIProgressBar.h"

#include <gtest/gtest.h>

namespace {

class UIProgressBarTest : public ::testing::Test {
protected:
    UIProgressBarTest() {
        auto* canvas = scene.Create("UI")->AddComponent<eng::Canvas>();
        eng::SceneObject* root = eng::SceneObject::Create("Progress", &canvas->GetTransform());
        bar = root->AddComponent<UIProgressBar>();
        fill = eng::SceneObject::Create("Fill", &root->GetTransform())->AddComponent<eng::Image>();
        fill->type = eng::Image::Type::Filled;
        fill->fillMethod = eng::Image::FillMethod::Vertical;
        fill->color = {1.0f, 1.0f, 1.0f, 1.0f};
        arrow = &eng::RectTransform::Of(*eng::SceneObject::Create("Arrow", &root->GetTransform()));
        // Nonzero x and z, so an update that rebuilt the position from y alone would be caught.
        arrow->SetAnchoredPosition3D({-60.0f, 0.0f, 2.0f});
        label = eng::SceneObject::Create("Metres", &root->GetTransform())->AddComponent<eng::Text>();
        // The first value is the arrow's y at progress 0 and the second its y at 1. Progress 0.25
        // gives 400 + 0.25 * (-800) = 200.
        bar->_arrowRange = {400.0f, -400.0f};  // the arrow runs down the bar as the ground nears
        bar->_arrow = arrow;
        bar->_fill = fill;
        bar->_tmp = label;
    }

    TestScene scene;
    UIProgressBar* bar = nullptr;
    eng::Image* fill = nullptr;
    eng::RectTransform* arrow = nullptr;
    eng::Text* label = nullptr;
};

TEST_F(UIProgressBarTest, ArrowStaysOnTheBarWhileTheFillTakesTheProgress) {
    struct Case {
        float progress;
        float arrowY;
        float fill;  // as the image keeps it (an image clamps its own fill)
    };
    // The last two cases lie outside 0 to 1 and must stop at the ends: 1.3 unclamped would put the
    // arrow at -640, and -0.2 at 560.
    const Case cases[] = {
        {0.0f, 400.0f, 0.0f},   {0.5f, 0.0f, 0.5f},    {1.0f, -400.0f, 1.0f},
        {0.25f, 200.0f, 0.25f}, {1.3f, -400.0f, 1.0f}, {-0.2f, 400.0f, 0.0f},
    };
    // The same bar serves all cases, so each result must depend on the new progress alone: after
    // 1.3 leaves the arrow at -400, -0.2 has to bring it back to 400.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        bar->UpdateProgress(c.progress);
        EXPECT_FLOAT_EQ(arrow->AnchoredPosition3D().y, c.arrowY);
        EXPECT_FLOAT_EQ(arrow->AnchoredPosition3D().x, -60.0f) << "the arrow only slides vertically";
        EXPECT_FLOAT_EQ(arrow->AnchoredPosition3D().z, 2.0f);
        EXPECT_FLOAT_EQ(fill->FillAmount(), c.fill);
    }
}

TEST_F(UIProgressBarTest, TextAndFillColourFollowTheirUpdates) {
    bar->UpdateTextKm("120m");
    EXPECT_EQ(label->text, "120m");
    bar->UpdateColorFill({1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(fill->color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    bar->UpdateProgress(0.9f);
    // Frames are run so that a colour change made during a frame, not just inside UpdateProgress,
    // would also be seen.
    scene->RunFrames(2);
    EXPECT_EQ(fill->color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f)) << "progress never resets the colour";
}

}  // namespace
