#pragma once
// Wraps the consent SDK: gathers consent (showing the consent form when the SDK says one is
// required), shows the privacy options form, and keeps the flag that says whether the player must
// be offered a privacy-options entry, raising OnChangePrivacyButtonStatus each time it is
// recomputed.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>
#include <optional>
#include <string>

class ConsentFormController : public eng::Component {
public:
    using Completion = std::function<void(std::optional<std::string>)>;

    inline static eng::Ref<ConsentFormController> Instance;
    inline static eng::Event<> OnChangePrivacyButtonStatus;

    // True while the consent SDK says privacy options are required for this player.
    bool PrivacyButtonStatus = false;

    // The consent SDK's verdict that ads may be requested.
    static bool CanRequestAds();

    void GatherConsent(Completion onComplete);
    void ShowPrivacyOptionsForm(Completion onComplete);
    void ResetConsentInformation();
    void UpdatePrivacyButton();

    // Sets Instance.
    void OnCreate() override;
    // The flag starts off, and the checkers hear so.
    void OnStart() override;
    void OnDestroy() override;

private:
    // Only looks at whether the message is empty; nothing is shown.
    static void UpdateErrorPopup(const std::optional<std::string>& message);
};
