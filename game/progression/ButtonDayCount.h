#pragma once
// A button that can be used a fixed number of times per calendar day; it shows the uses left.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace eng {
class Button;
class Text;
}  // namespace eng

class ButtonDayCount : public eng::Component {
public:
    // Authored.
    int _numberPerDay = 3;
    eng::Ref<eng::Text> _tmpCount;

    // Finds its button.
    void OnCreate() override;
    // Refills the count on a new day and shows it.
    void OnEnable() override;

    // Uses one count.
    void ClickMe();
    int CurCount() const { return _curCount; }
    // The preference the count is kept under, and the count after one more use: a claim that uses
    // the button writes them itself (ClaimJournal) before ClickMe().
    std::string CountKey() const;
    int CountAfterUse() const { return _curCount > 0 ? _curCount - 1 : 0; }

private:
    void Refresh();

    eng::Ref<eng::Button> _btn;
    int _curCount = 0;
};
