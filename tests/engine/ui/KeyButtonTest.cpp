/*
 * Checks that a key presses a button under the conditions a pointer would need: shown, uncovered
 * and interactable. The fixture builds a screen with a main button and can stack shaded panels
 * over it, and the button listeners append their names to one list, which shows what was pressed
 * and in what order. Close buttons here record the press and hide nothing, so the tests hide
 * panels themselves. The number of open back targets is checked along the way.
 */
#include "fixtures/TestScene.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyButton.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using eng::Input;
using eng::Key;

// A screen with its main button, and panels that open over it with a shade and a close button.
struct KeyFixture {
    KeyFixture() {
        canvas = scene.Create("UI")->AddComponent<eng::Canvas>();
        screen = Object("Screen", canvas->Owner());
        main = AddButton(*screen, "Play", {0, -600});
        // This KeyButton sits on the Play object and its `button` field is left unset, so it
        // presses the button on its own object.
        auto* key = main->Owner().AddComponent<eng::KeyButton>();
        key->role = eng::KeyButton::Role::Main;
        scene->RunFrames(2);
    }

    eng::SceneObject* Object(const std::string& name, eng::SceneObject& parent) {
        eng::SceneObject* object = eng::SceneObject::Create(name, &parent.GetTransform());
        // Stretching over the parent is what makes a panel's image a shade over the whole screen.
        eng::RectTransform::Of(*object).FillParent();
        return object;
    }
    eng::Button* AddButton(eng::SceneObject& parent, const std::string& name, glm::vec2 at) {
        eng::SceneObject* object = eng::SceneObject::Create(name, &parent.GetTransform());
        eng::RectTransform& rect = eng::RectTransform::Of(*object);
        rect.SetSizeDelta({300, 120});
        rect.SetAnchoredPosition(at);
        object->AddComponent<eng::Image>();
        auto* button = object->AddComponent<eng::Button>();
        // The name is copied into the listener, because the parameter is a reference that may be
        // gone when the click comes.
        button->onClick.AddListener([this, name] { pressed.push_back(name); });
        return button;
    }
    // A panel over everything: a full shade, a close button at `closeAt`, Back bound to it.
    eng::SceneObject* Panel(const std::string& name, glm::vec2 closeAt) {
        // A panel made later is a later sibling and lies over the earlier ones. Its KeyButton is
        // on the panel and not on the close button, so it stays active while the close button is
        // hidden.
        eng::SceneObject* panel = Object(name, canvas->Owner());
        panel->AddComponent<eng::Image>()->color = {0, 0, 0, 0.6f};
        eng::Button* close = AddButton(*panel, name + "Close", closeAt);
        auto* key = panel->AddComponent<eng::KeyButton>();
        key->button = close;
        return panel;
    }
    // Down for one frame and up for the next, so a second call with the same key counts as a new
    // press. One call gives at most one entry in `pressed`.
    void Press(Key key) {
        Input::InjectKey(key, true);
        scene->RunFrames(1);
        Input::InjectKey(key, false);
        scene->RunFrames(1);
    }

    TestScene scene;
    eng::Canvas* canvas = nullptr;
    eng::SceneObject* screen = nullptr;
    eng::Button* main = nullptr;
    std::vector<std::string> pressed;
};

TEST(KeyButtonTest, EscapeClosesThePanelOnTopAndDoesNothingOnTheScreenBelowAll) {
    KeyFixture f;
    f.Press(Key::Escape);
    EXPECT_TRUE(f.pressed.empty()) << "the home screen has nothing to go back from";
    EXPECT_EQ(eng::EventSystem::Current().OpenBackTargets(), 0);

    eng::SceneObject* settings = f.Panel("Settings", {0, -300});
    eng::SceneObject* rate = f.Panel("Rate", {0, 300});
    f.scene->RunFrames(1);
    EXPECT_EQ(eng::EventSystem::Current().OpenBackTargets(), 2) << "one history entry a panel";
    f.Press(Key::Escape);
    EXPECT_EQ(f.pressed, std::vector<std::string>{"RateClose"}) << "the panel shown last first";

    // Hiding the panel uncovers Settings and takes Rate out of the back targets, which leaves one.
    rate->SetActive(false);
    f.Press(Key::Escape);
    EXPECT_EQ(f.pressed.back(), "SettingsClose");
    EXPECT_EQ(eng::EventSystem::Current().OpenBackTargets(), 1);
    (void)settings;
}

TEST(KeyButtonTest, AKeyPressesOnlyWhatAFingerCouldPress) {
    KeyFixture f;
    f.Press(Key::Enter);
    f.Press(Key::Space);
    EXPECT_EQ(f.pressed, (std::vector<std::string>{"Play", "Play"}));

    // A panel's shade covers the screen's main button; its own close is not yet shown.
    eng::SceneObject* card = f.Panel("Card", {0, 300});
    // Panel builds the child's name from its own name plus "Close".
    eng::SceneObject* close = &card->GetTransform().Find("CardClose")->Owner();
    close->SetActive(false);
    f.pressed.clear();
    // Enter aims at Play, which is under the shade, and Escape at the hidden close button. Neither
    // moves on to some other button.
    f.Press(Key::Enter);
    f.Press(Key::Escape);
    EXPECT_TRUE(f.pressed.empty()) << "nothing under a shade, nothing hidden";

    close->SetActive(true);
    close->GetComponent<eng::Button>()->interactable = false;
    f.Press(Key::Escape);
    EXPECT_TRUE(f.pressed.empty()) << "nothing that cannot be pressed";

    // Exactly one entry in the list also shows that the refused Escapes were not kept for later.
    close->GetComponent<eng::Button>()->interactable = true;
    f.Press(Key::Escape);
    EXPECT_EQ(f.pressed, std::vector<std::string>{"CardClose"});
}

}  // namespace
