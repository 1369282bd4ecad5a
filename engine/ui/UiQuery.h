#pragma once
// Finding and pressing UI controls from outside: the tests and the game's bot drive screens through
// these, with real pointer events, exactly as a finger would.
#include <glm/vec2.hpp>

#include <string>

namespace eng {

class Button;
class RectTransform;

class UiQuery {
public:
    // An enabled button on an active object of a loaded scene, by the object's name; null if none.
    static Button* FindButton(const std::string& objectName);
    // The same, by the text of a label on the button's object or below it.
    static Button* FindButtonByLabel(const std::string& label);
    static glm::vec2 ScreenCenter(Button& button);
    static glm::vec2 ScreenCenter(RectTransform& rect);
    // True if a press at the button's centre would reach it and it would take the click.
    static bool IsClickable(Button& button);
    // Presses at the button's centre in the next frame and releases in the one after.
    static void Click(Button& button);
};

}  // namespace eng
