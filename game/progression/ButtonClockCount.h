#pragma once
// A button that locks itself for some hours after a use and shows the time left meanwhile.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class SceneObject;
class Text;
}  // namespace eng

class ButtonClockCount : public eng::Component {
public:
    // Authored.
    int _hoursUnlock = 4;
    eng::Ref<eng::SceneObject> _clockBoard;
    eng::Ref<eng::Text> _tmpClock;

    // Finds its button.
    void OnCreate() override;
    // Locked while the stored unlock time lies ahead; the clock text is written only here and at a use.
    void OnEnable() override;

    void ClickMe();
    bool IsLocked() const { return _locked; }

private:
    void Lock(int64_t secondsLeft);

    eng::Ref<eng::Button> _btn;
    bool _locked = false;
};
