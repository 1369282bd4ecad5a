/*
 * Sends pointer events to a UI button and checks how often it clicks and which tint it shows. The
 * fixture gives each test a fresh scene with one 300x120 button in the middle of the canvas, and a
 * listener on it adds to a counter. Injected events wait until frames are run, so the click counts
 * are read after RunFrames. Tests that only need a click use UiQuery::Click and then run two
 * frames, while those about press, move and release inject the steps themselves.
 */
#include "fixtures/TestScene.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"

#include <gtest/gtest.h>

namespace {

using eng::Input;

class ButtonTest : public ::testing::Test {
protected:
    // The canvas comes first because MakeButton parents to it. The listener is added here rather
    // than in MakeButton, so `clicks` counts Play alone, however many buttons a test adds.
    ButtonTest() {
        canvas = scene.Create("UI")->AddComponent<eng::Canvas>();
        button = MakeButton("Play", {0.0f, 0.0f});
        button->onClick.AddListener([this] { ++clicks; });
        // Taken once, in screen coordinates; a test that moved the button would have to ask again.
        centre = eng::UiQuery::ScreenCenter(*button);
    }
    // Parents the new object to the canvas, so a button made later is a later sibling and covers
    // earlier ones where they overlap. The image is the part that takes the pointer's hits.
    eng::Button* MakeButton(const std::string& name, glm::vec2 position) {
        eng::SceneObject* object = eng::SceneObject::Create(name, &canvas->GetTransform());
        eng::RectTransform& rect = eng::RectTransform::Of(*object);
        rect.SetSizeDelta({300.0f, 120.0f});
        rect.SetAnchoredPosition(position);
        object->AddComponent<eng::Image>();
        return object->AddComponent<eng::Button>();
    }
    eng::Image* Graphic() { return button->Owner().GetComponent<eng::Image>(); }

    TestScene scene;
    eng::Canvas* canvas = nullptr;
    eng::Button* button = nullptr;
    glm::vec2 centre{0.0f};
    int clicks = 0;
};

TEST_F(ButtonTest, ClickFiresOnceOnRelease) {
    Input::InjectPointerDown(centre);
    scene->RunFrames(1);
    EXPECT_EQ(clicks, 0) << "a press alone is no click";
    // Half the width is 150, so 20 to the side keeps the pointer on the button and must not cancel
    // the press.
    Input::InjectPointerMove(centre + glm::vec2(20.0f, 0.0f));  // a wobble within the button
    scene->RunFrames(3);
    Input::InjectPointerUp(centre + glm::vec2(20.0f, 0.0f));
    scene->RunFrames(3);
    EXPECT_EQ(clicks, 1);
}

// Both events are queued before a single frame. A button that looked at the final pointer state
// alone would see nothing held and miss the press.
TEST_F(ButtonTest, PressAndReleaseInTheSameFrameStillClick) {
    Input::InjectPointerDown(centre);
    Input::InjectPointerUp(centre);
    scene->RunFrames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NoClickWhenReleasedElsewhere) {
    Input::InjectPointerDown(centre);
    scene->RunFrames(1);
    // 400 is past the half width of 150, so the release lands on empty canvas.
    Input::InjectPointerUp(centre + glm::vec2(400.0f, 0.0f));
    scene->RunFrames(1);
    EXPECT_EQ(clicks, 0);

    Input::InjectPointerDown(centre + glm::vec2(400.0f, 0.0f));
    scene->RunFrames(1);
    Input::InjectPointerUp(centre);
    scene->RunFrames(1);
    EXPECT_EQ(clicks, 0) << "nor when only the release lands on it";
}

TEST_F(ButtonTest, NoClickWhenSomethingCoversItAtTheRelease) {
    Input::InjectPointerDown(centre);
    scene->RunFrames(1);
    // Same size, same place and a later sibling, so the popup takes the release. `button` still
    // points at Play, whose count must stay at 0.
    MakeButton("Popup", {0.0f, 0.0f});
    Input::InjectPointerUp(centre);
    scene->RunFrames(1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, NoClickWhileNotInteractable) {
    button->interactable = false;
    eng::UiQuery::Click(*button);
    scene->RunFrames(2);
    EXPECT_EQ(clicks, 0);

    button->interactable = true;
    // The group sits on the canvas object, above the button. The button's own flag is on again, so
    // the group alone accounts for the second refusal.
    auto* group = canvas->Owner().AddComponent<eng::CanvasGroup>();
    group->interactable = false;
    eng::UiQuery::Click(*button);
    scene->RunFrames(2);
    EXPECT_EQ(clicks, 0) << "a canvas group above it can switch it off";

    // The total ends at 1, not 3, so the two refused clicks were dropped and not held back.
    group->interactable = true;
    eng::UiQuery::Click(*button);
    scene->RunFrames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NoClickWhenItsGraphicTakesNoHits) {
    Graphic()->raycastTarget = false;
    eng::UiQuery::Click(*button);
    scene->RunFrames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(eng::UiQuery::IsClickable(*button));
}

TEST_F(ButtonTest, TintFollowsTheState) {
    const eng::Button::ColorBlock& colors = button->colors;
    scene->RunFrames(1);
    EXPECT_EQ(Graphic()->TintColor(), colors.normalColor);

    Input::InjectPointerDown(centre);
    scene->RunFrames(1);
    EXPECT_EQ(Graphic()->TintColor(), colors.pressedColor);
    Input::InjectPointerUp(centre);
    scene->RunFrames(1);
    EXPECT_EQ(Graphic()->TintColor(), colors.normalColor) << "a lifted finger leaves it";

    Input::InjectPointerMove(centre);  // a mouse hovering
    scene->RunFrames(1);
    EXPECT_EQ(Graphic()->TintColor(), colors.highlightedColor);

    // The pointer still hovers here, so disabled has to win over highlighted.
    button->interactable = false;
    scene->RunFrames(1);
    EXPECT_EQ(Graphic()->TintColor(), colors.disabledColor);
    // The tint and the image's own colour are kept apart and multiplied for display: red 1 times
    // the tint's 0.78 gives 0.78, green and blue stay 0, and alpha 1 times 0.5 gives 0.5.
    Graphic()->color = {1.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_EQ(Graphic()->DisplayedColor(), glm::vec4(0.78f, 0.0f, 0.0f, 0.5f));
}

TEST_F(ButtonTest, QueryFindsButtonsByNameOrLabelAndClicksThem) {
    // 400 units below Play with heights of 120, so the two do not overlap and one click cannot
    // reach both.
    eng::Button* shop = MakeButton("ButtonShop", {0.0f, -400.0f});
    // The text sits on a child object, so the lookup by label has to lead from the text to the
    // button above it.
    eng::SceneObject* label = eng::SceneObject::Create("Label", &shop->GetTransform());
    label->AddComponent<eng::Text>()->text = "SHOP";
    int shopClicks = 0;
    shop->onClick.AddListener([&] { ++shopClicks; });

    EXPECT_EQ(eng::UiQuery::FindButton("Play"), button);
    EXPECT_EQ(eng::UiQuery::FindButtonByLabel("SHOP"), shop);
    EXPECT_EQ(eng::UiQuery::FindButton("Missing"), nullptr);
    shop->Owner().SetActive(false);
    EXPECT_EQ(eng::UiQuery::FindButton("ButtonShop"), nullptr) << "only active buttons";
    shop->Owner().SetActive(true);

    eng::UiQuery::Click(*eng::UiQuery::FindButtonByLabel("SHOP"));
    scene->RunFrames(2);
    EXPECT_EQ(shopClicks, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, RemoveAllListenersSilencesTheClick) {
    button->onClick.RemoveAllListeners();
    eng::UiQuery::Click(*button);
    scene->RunFrames(2);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
