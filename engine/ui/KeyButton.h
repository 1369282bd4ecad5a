#pragma once
// Ties a button to a key: Back (Escape, a phone's back gesture) presses a panel's close button, Main
// (Enter, Space) a screen's main button. It sits on the panel or screen it speaks for and counts
// while that is shown.
//
// A key presses its button only where a finger could: the button is active, interactable and the
// topmost thing at its centre (so nothing under a modal panel, behind an ad or still hidden is ever
// pressed). Of several such buttons of a role, the one shown last wins: the panel on top.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class Button;

class KeyButton : public Component {
public:
    enum class Role { Back, Main };

    Role role = Role::Back;
    Ref<Button> button;  // the Button on this object when left empty

    // The button the key would press now, if any.
    Button* Pressable();
    // Presses it as a click would; false when nothing was pressable.
    bool Press();

    // Registers with the runtime's UI event system while enabled.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
