#pragma once
// The consent SDK (privacy consent and the privacy-options form) and the mobile-ads SDK it comes
// with, as the game sees them. Completions run on the main thread.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class PrivacyOptionsRequirementStatus { Unknown = 0, NotRequired = 1, Required = 2 };
enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

// An error message, or none.
using FormError = std::optional<std::string>;

std::string ToString(ConsentStatus status);

class ConsentInformation {
public:
    virtual ~ConsentInformation() = default;
    virtual void Update(const ConsentRequestParameters& parameters,
                        std::function<void(FormError)> onDone) = 0;
    virtual bool CanRequestAds() const = 0;
    virtual ConsentStatus Status() const = 0;
    virtual PrivacyOptionsRequirementStatus PrivacyOptionsRequirement() const = 0;
    // Shows the consent form when the status is Required; otherwise completes at once.
    virtual void LoadAndShowConsentFormIfRequired(std::function<void(FormError)> onDone) = 0;
    virtual void ShowPrivacyOptionsForm(std::function<void(FormError)> onDone) = 0;
    virtual void Reset() = 0;
};

enum class AdapterState { NotReady = 0, Ready = 1 };

class MobileAds {
public:
    virtual ~MobileAds() = default;
    virtual void SetRequestConfiguration(const std::vector<std::string>& testDeviceIds) = 0;
    virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
    virtual void SetAppPauseOnBackground(bool pause) = 0;
    // Completion with each adapter's state, or none when initialisation failed.
    virtual void
    Initialize(std::function<void(std::optional<std::map<std::string, AdapterState>>)> onDone) = 0;
    virtual void OpenAdInspector(std::function<void(FormError)> onDone) = 0;
};

}  // namespace eng
