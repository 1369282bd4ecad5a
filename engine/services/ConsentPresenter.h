#pragma once
// Draws the local consent provider's forms with the game's UI. Main thread only.
#include <functional>

namespace eng {

enum class ConsentFormKind { Consent, PrivacyOptions };
enum class ConsentChoice { Accepted, Declined, Unchanged };

class ConsentPresenter {
public:
    virtual ~ConsentPresenter() = default;
    // Opens the form; `accepted` is the stored choice when there is one (the privacy options show
    // it). `onChoice` runs once when the player closes it. False when a form is already open.
    virtual bool ShowConsentForm(ConsentFormKind kind, bool accepted,
                                 std::function<void(ConsentChoice)> onChoice) = 0;
    virtual bool FormShowing() const = 0;
};

}  // namespace eng
