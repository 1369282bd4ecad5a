/*
 * Drives the UI tween helpers on a real element and checks the values they leave behind. The
 * fixture puts a bar with an image under a canvas; a test starts tweens on its rect, image or
 * canvas group, runs the scene for a stretch of simulated time, then reads the properties back.
 * Nothing moves between the start of a tween and RunFor, so the run times decide what is seen.
 * Midway values are compared with a tolerance, finished ones exactly.
 */
#include "fixtures/TestScene.h"

#include "engine/routine/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using eng::UiTweens;

class UiTweensTest : public ::testing::Test {
protected:
    UiTweensTest() {
        auto* canvas = scene.Create("UI")->AddComponent<eng::Canvas>();
        eng::SceneObject* object = eng::SceneObject::Create("Bar", &canvas->GetTransform());
        rect = &eng::RectTransform::Of(*object);
        image = object->AddComponent<eng::Image>();
    }

    TestScene scene;
    eng::RectTransform* rect = nullptr;
    eng::Image* image = nullptr;
};

TEST(ImageTest, FillAmountClampsToZeroToOne) {
    eng::Image image;
    // NaN needs its own case: every comparison with it is false, so a plain min and max clamp
    // could let it through, and here it has to come out as 0.
    for (auto [in, out] : {std::pair{0.4f, 0.4f}, {1.3f, 1.0f}, {-0.2f, 0.0f}, {NAN, 0.0f}}) {
        image.SetFillAmount(in);
        EXPECT_EQ(image.FillAmount(), out) << "set to " << in;
    }
}

TEST_F(UiTweensTest, TweensTheElementsProperties) {
    auto* group = rect->Owner().AddComponent<eng::CanvasGroup>();
    UiTweens::AnchorPos3D(*rect, {100.0f, -50.0f, 5.0f}, 1.0f).SetEase(eng::Ease::Linear);
    UiTweens::Size(*rect, {300.0f, 40.0f}, 1.0f).SetEase(eng::Ease::Linear);
    UiTweens::Color(*image, {0.0f, 0.0f, 1.0f, 1.0f}, 1.0f).SetEase(eng::Ease::Linear);
    UiTweens::FillAmount(*image, 0.0f, 1.0f).SetEase(eng::Ease::Linear);
    UiTweens::Fade(*group, 0.0f, 1.0f).SetEase(eng::Ease::Linear);

    // Halfway through a linear second each value is halfway along its range: the width goes from
    // 100 to 300 and reads 200. Each tolerance is two percent of its range, a little more than one
    // step at sixty frames a second.
    scene->RunFor(0.5);
    EXPECT_NEAR(rect->AnchoredPosition3D().x, 50.0f, 2.0f);
    EXPECT_NEAR(rect->AnchoredPosition3D().z, 2.5f, 0.1f);
    EXPECT_NEAR(rect->SizeDelta().x, 200.0f, 4.0f);
    EXPECT_NEAR(image->color.x, 0.5f, 0.02f);
    EXPECT_NEAR(image->FillAmount(), 0.5f, 0.02f);
    EXPECT_NEAR(group->alpha, 0.5f, 0.02f);

    // The total is now 1.1 seconds, past the end, so each tween must have landed on its exact
    // target.
    scene->RunFor(0.6);
    EXPECT_EQ(rect->AnchoredPosition3D(), glm::vec3(100.0f, -50.0f, 5.0f));
    EXPECT_EQ(rect->SizeDelta(), glm::vec2(300.0f, 40.0f));
    EXPECT_EQ(image->color, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(image->FillAmount(), 0.0f);
    EXPECT_EQ(group->alpha, 0.0f);
}

TEST_F(UiTweensTest, FadeTouchesOnlyTheAlpha) {
    image->color = {0.2f, 0.4f, 0.6f, 1.0f};
    UiTweens::Fade(*image, 0.0f, 0.2f);
    scene->RunFor(0.3);
    EXPECT_EQ(image->color, glm::vec4(0.2f, 0.4f, 0.6f, 0.0f));
}

TEST_F(UiTweensTest, KillByComponentStopsItsTweens) {
    UiTweens::AnchorPos(*rect, {100.0f, 0.0f}, 1.0f);
    UiTweens::FillAmount(*image, 0.0f, 1.0f);
    scene->RunFor(0.2);
    EXPECT_EQ(eng::Tweens::Kill(rect), 1);
    glm::vec2 stopped = rect->AnchoredPosition();
    scene->RunFor(1.0);
    EXPECT_EQ(rect->AnchoredPosition(), stopped);
    // At 1.2 seconds the fill has run out, although it sits on the same object: Kill matches the
    // component, not its owner.
    EXPECT_EQ(image->FillAmount(), 0.0f) << "the image's own tween ran on";
}

TEST_F(UiTweensTest, DestroyingTheElementEndsItsTweens) {
    UiTweens::AnchorPos(*rect, {100.0f, 0.0f}, 1.0f);
    UiTweens::Color(*image, {0.0f, 0.0f, 0.0f, 0.0f}, 1.0f);
    scene->RunFor(0.2);
    eng::SceneObject::Destroy(&rect->Owner());
    scene->RunFor(1.0);  // a setter on a dead element would be a use after free under the sanitizer
    EXPECT_FALSE(eng::Tweens::IsTweening(rect));
    EXPECT_FALSE(eng::Tweens::IsTweening(image));
}

}  // namespace
