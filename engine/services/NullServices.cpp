/*
 * Answers service requests with fixed results and contacts nothing outside. Callback answers go
 * through the dispatcher instead of being called directly, so a callback does not run on the
 * caller's stack in the middle of its request. Empty callbacks are accepted. NoConsent's update
 * and LocalMobileAds' initialization report success, while audio ads, remote configuration fetches
 * and image downloads report failure.
 */
#include "engine/services/NullServices.h"

namespace eng {

// There is no default label, so a compiler can warn when a new status is left out; a value outside
// the list comes back as its number.
std::string ToString(ConsentStatus status) {
    switch (status) {
    case ConsentStatus::Unknown: return "Unknown";
    case ConsentStatus::NotRequired: return "NotRequired";
    case ConsentStatus::Required: return "Required";
    case ConsentStatus::Obtained: return "Obtained";
    }
    return std::to_string(static_cast<int>(status));
}

std::string ToString(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return std::to_string(static_cast<int>(status));
}

void NoConsent::Update(const ConsentRequestParameters&, std::function<void(FormError)> onDone) {
    _dispatcher.Post([this, onDone = std::move(onDone)] {
        // Set in the queued job, so after a first Update call Status stays Unknown until a pump
        // delivers it; set before the callback, so the callback already sees NotRequired.
        _updated = true;
        if (onDone) onDone(std::nullopt);
    });
}

void NoConsent::LoadAndShowConsentFormIfRequired(std::function<void(FormError)> onDone) {
    _dispatcher.Post([onDone = std::move(onDone)] {
        if (onDone) onDone(std::nullopt);
    });
}

void NoConsent::ShowPrivacyOptionsForm(std::function<void(FormError)> onDone) {
    _dispatcher.Post([onDone = std::move(onDone)] {
        if (onDone) onDone(std::string("Privacy options are not required for this user."));
    });
}

void NoAudioAds::Initialize(const std::string&) {
    _dispatcher.Post([this] { initializationFailed.Invoke(1, "There is no audio-ad service in this run."); });
}

void NoAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) {
    // The callback is passed as the work, with no main-thread half, so it normally runs on a
    // worker thread; only when no thread can be made does the pump run it. It must not touch game
    // state.
    _dispatcher.RunAsync(
        [onDone = std::move(onDone)] {
            if (onDone) onDone(DependencyStatus::UnavailableDisabled);
        },
        nullptr);
}

void NoRemoteConfig::FetchAsync(double, std::function<void(FetchTaskStatus)> onDone) {
    _dispatcher.Post([this, onDone = std::move(onDone)] {
        _fetched = true;
        if (onDone) onDone(FetchTaskStatus::Faulted);
    });
}

void NoRemoteConfig::ActivateAsync(std::function<void(bool)> onDone) {
    _dispatcher.Post([onDone = std::move(onDone)] {
        if (onDone) onDone(false);
    });
}

// Until a fetch has been answered this returns the defaults, Pending and Invalid; afterwards it
// reports Failure and Error.
ConfigInfo NoRemoteConfig::Info() const {
    ConfigInfo info;
    if (_fetched) {
        info.lastFetchStatus = LastFetchStatus::Failure;
        info.lastFetchFailureReason = FetchFailureReason::Error;
    }
    return info;
}

void NoImageDownload::Download(
    const std::string&,
    std::function<void(std::shared_ptr<const DownloadedImage>, const std::string&)> onDone) {
    _dispatcher.Post([onDone = std::move(onDone)] {
        if (onDone) onDone(nullptr, "there is no image download in this run");
    });
}

void LocalMobileAds::Initialize(
    std::function<void(std::optional<std::map<std::string, AdapterState>>)> onDone) {
    _dispatcher.Post([onDone = std::move(onDone)] {
        if (onDone) onDone(std::map<std::string, AdapterState>{{"HouseAds", AdapterState::Ready}});
    });
}

void LocalMobileAds::OpenAdInspector(std::function<void(FormError)> onDone) {
    _dispatcher.Post([onDone = std::move(onDone)] {
        if (onDone) onDone(std::string("The ad inspector is not part of the house ads."));
    });
}

}  // namespace eng
