/*
 * Orders the ad start-up around the player's consent and holds the game clock meanwhile. OnStart
 * freezes time, arms the safety timer and begins the gathering; InitializeAds is where the routes
 * meet, whether consent already sufficed, was gathered or failed. It releases the clock on each
 * call, but starts the SDKs only while the launch's flag has no value.
 */
#include "game/services/ConsentAdsController.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/services/ConsentInformation.h"
#include "engine/services/ServiceHub.h"
#include "game/services/AudioAdManager.h"
#include "game/services/ConsentFormController.h"
#include "game/services/MediationAdManager.h"
#include "game/services/VarloBridge.h"
#include "game/support/Log.h"

namespace {

// The launch the start-up flag belongs to: a new runtime is a new launch.
struct InitState {
    uint64_t runtime = 0;  // its serial: a later runtime may sit at a former one's address
    std::optional<bool> value;
};
InitState& State() {
    static InitState state;
    return state;
}

const char* AdapterStateName(eng::AdapterState state) {
    return state == eng::AdapterState::Ready ? "Ready" : "NotReady";
}

}  // namespace

std::vector<std::string> ConsentAdsController::TestDeviceIds() { return {"SIMULATOR", TestDeviceId}; }

std::optional<bool> ConsentAdsController::IsInitialized() {
    InitState& state = State();
    const eng::Runtime* runtime = eng::Runtime::Current();
    // A flag stored under another runtime's serial reads as no value, so a new launch needs no
    // explicit reset.
    if (!runtime || state.runtime != runtime->Serial()) return std::nullopt;
    return state.value;
}

void ConsentAdsController::SetInitialized(std::optional<bool> value) {
    const eng::Runtime* runtime = eng::Runtime::Current();
    State() = {runtime ? runtime->Serial() : 0, value};
}

void ConsentAdsController::OnCreate() { Instance = this; }

void ConsentAdsController::OnDestroy() {
    // A controller created later may already have taken Instance, and must not be cleared by this
    // one.
    if (Instance.Get() == this) Instance = nullptr;
}

void ConsentAdsController::OnStart() {
    eng::Time::setTimeScale(0.0f);
    StartRoutine(IE_SafetyResume());
    eng::MobileAds& mobileAds = eng::Runtime::Require().GetServices().MobileAdsSdk();
    mobileAds.SetAppPauseOnBackground(true);
    mobileAds.SetRaiseAdEventsOnMainThread(true);
    mobileAds.SetRequestConfiguration(TestDeviceIds());
    // If ads may already be requested, the start does not wait for the gathering. The later call
    // from OnConsentGathered then finds the flag set, unless initialisation has failed meanwhile,
    // and only releases the clock.
    if (ConsentFormController::CanRequestAds()) InitializeAds();
    InitializeAdsConsent();
}

eng::Routine ConsentAdsController::IE_SafetyResume() {
    // Waits in real time, because a scaled wait would not advance while the time scale is 0.
    co_await eng::WaitForSecondsRealtime(kSafetyResumeSeconds);
    if (!_isDidResumeGame) {
        _safetyResumed = true;
        eng::Time::setTimeScale(1.0f);
    }
}

void ConsentAdsController::OnUpdate() {
    // Once either flag is set the scale is left to other code, so a later pause or slow motion is
    // not overridden.
    if (!_isDidResumeGame && !_safetyResumed && eng::Time::timeScale() != 0.0f) eng::Time::setTimeScale(0.0f);
}

void ConsentAdsController::InitializeAdsConsent() {
    Log::Info("Mobile ads: gathering consent.");
    ConsentFormController* form = _consentController.Get();
    if (!form) form = ConsentFormController::Instance.Get();
    if (!form) {
        // Reported as an error rather than just returning, because this path ends in
        // InitializeAds, which releases the clock.
        OnConsentGathered(std::string("there is no consent form controller"));
        return;
    }
    // The answer may arrive after this controller is destroyed, so the callback checks a reference
    // instead of holding a bare pointer.
    eng::Ref<ConsentAdsController> self(this);
    form->GatherConsent([self](std::optional<std::string> error) {
        if (ConsentAdsController* controller = self.Get()) controller->OnConsentGathered(error);
    });
}

void ConsentAdsController::OnConsentGathered(const std::optional<std::string>& error) {
    if (error)
        eng::Logger::Error("Failed to gather consent with error: " + *error);
    else
        Log::Info("Mobile ads consent updated: " +
                  eng::ToString(eng::Runtime::Require().GetServices().Consent().Status()));
    InitializeAds();
}

void ConsentAdsController::InitializeAds() {
    _isDidResumeGame = true;
    eng::Time::setTimeScale(1.0f);
    if (IsInitialized().has_value()) return;
    VarloBridge* bridge = VarloBridge::instance.Get();
    if (bridge && bridge->MediationAdManager()) bridge->MediationAdManager()->Init();
    // Set before Initialize is called, so that another call made before the SDK answers returns at
    // the check above.
    SetInitialized(false);
    if (bridge && bridge->AudioAdManager()) bridge->AudioAdManager()->InitAudioAds();
    Log::Info("Mobile ads: initialising.");
    eng::Runtime::Require().GetServices().MobileAdsSdk().Initialize(
        [](std::optional<std::map<std::string, eng::AdapterState>> status) {
            if (!status) {
                eng::Logger::Error("Mobile ads: initialisation failed.");
                // Going back to no value lets a later InitializeAds try again.
                SetInitialized(std::nullopt);
                return;
            }
            for (const auto& [adapter, state] : *status)
                Log::Info("Adapter {0} is {1}", adapter, std::string(AdapterStateName(state)));
            Log::Info("Mobile ads: initialisation complete.");
            SetInitialized(true);
        });
}

void ConsentAdsController::OpenPrivacyOptions() {
    // The authored controller takes precedence over the shared instance; with neither, the request
    // is dropped.
    ConsentFormController* form = _consentController.Get();
    if (!form) form = ConsentFormController::Instance.Get();
    if (!form) return;
    form->ShowPrivacyOptionsForm([](std::optional<std::string> error) {
        if (error)
            eng::Logger::Error("Failed to show consent privacy form with error: " + *error);
        else
            Log::Info("Privacy form opened successfully.");
    });
}

void ConsentAdsController::OpenAdInspector() {
    Log::Info("Opening ad Inspector.");
    eng::Runtime::Require().GetServices().MobileAdsSdk().OpenAdInspector([](eng::FormError error) {
        if (error)
            eng::Logger::Error("Ad Inspector failed to open with error: " + *error);
        else
            Log::Info("Ad Inspector opened successfully.");
    });
}
