#pragma once
// A button that locks itself for some hours after a use and shows the time left meanwhile.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>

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
    // The preference the lock is kept under, and what a use now stores there: a claim that uses the
    // button up writes them itself (ClaimJournal), then calls Locked().
    std::string LockKey() const;
    std::string LockValueNow() const;
    // Shows the lock a use has just stored.
    void Locked();

private:
    void Lock(int64_t secondsLeft);

    eng::Ref<eng::Button> _btn;
    bool _locked = false;
};
