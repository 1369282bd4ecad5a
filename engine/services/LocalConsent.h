#pragma once
// The local consent provider: an in-game consent form (drawn through the hub's ConsentPresenter)
// whose answer is kept in a file of the data folder. Inside the consent region (the default) the
// form is required until the player has answered once; from then on ads may be requested and the
// privacy options can be opened again to change the answer.
#include "engine/services/ConsentInformation.h"

#include <string>

namespace eng {

class ServiceHub;

class LocalConsent : public ConsentInformation {
public:
    // `path`: the file the answer is kept in; empty keeps it in memory only.
    LocalConsent(ServiceHub& hub, std::string path, bool inConsentRegion = true);

    void Update(const ConsentRequestParameters& parameters, std::function<void(FormError)> onDone) override;
    bool CanRequestAds() const override;
    ConsentStatus Status() const override { return _status; }
    PrivacyOptionsRequirementStatus PrivacyOptionsRequirement() const override { return _privacy; }
    void LoadAndShowConsentFormIfRequired(std::function<void(FormError)> onDone) override;
    void ShowPrivacyOptionsForm(std::function<void(FormError)> onDone) override;
    void Reset() override;

    // The stored answer: 1 accepted, 0 declined, -1 none.
    int StoredChoice() const { return _choice; }

    // Reads a stored answer from the file's text: 1, 0, or -1 when the text holds none.
    static int ParseChoice(const std::string& text);

private:
    void Store(bool accepted);

    ServiceHub& _hub;
    std::string _path;
    bool _inRegion;
    int _choice = -1;
    bool _updated = false;
    ConsentStatus _status = ConsentStatus::Unknown;
    PrivacyOptionsRequirementStatus _privacy = PrivacyOptionsRequirementStatus::Unknown;
};

}  // namespace eng
