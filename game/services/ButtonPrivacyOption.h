#pragma once
// A button that opens the privacy options form.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
}

class ButtonPrivacyOption : public eng::Component {
public:
    eng::Ref<eng::Button> _btn;
    // Finds the button on the same object and has it open the privacy options.
    void OnCreate() override;
};
