/*
 * Declares providers that satisfy the service interfaces without doing the services' work. Queries
 * return constants or depend on a small flag, most commands are ignored, and requests with a
 * callback are answered later through the dispatcher, except in NoAttribution, which never
 * answers. A request raises its flag when the queued answer is delivered, not when the request is
 * made. The dispatcher is held by reference and must outlive the providers, and a provider must
 * outlive the queued jobs that use its members.
 */
#pragma once
// The quiet providers a run starts with: nothing to show, nothing stored, nothing sent.
#include "engine/services/ServiceHub.h"

namespace eng {

// No consent needed (a user outside every consent region); ads may be requested.
class NoConsent : public ConsentInformation {
public:
    explicit NoConsent(ServiceDispatcher& dispatcher) : _dispatcher(dispatcher) {}
    void Update(const ConsentRequestParameters&, std::function<void(FormError)> onDone) override;
    // True even before Update, while Status is still Unknown, so ads do not wait on a consent
    // step.
    bool CanRequestAds() const override { return true; }
    ConsentStatus Status() const override {
        return _updated ? ConsentStatus::NotRequired : ConsentStatus::Unknown;
    }
    PrivacyOptionsRequirementStatus PrivacyOptionsRequirement() const override {
        return _updated ? PrivacyOptionsRequirementStatus::NotRequired
                        : PrivacyOptionsRequirementStatus::Unknown;
    }
    void LoadAndShowConsentFormIfRequired(std::function<void(FormError)> onDone) override;
    void ShowPrivacyOptionsForm(std::function<void(FormError)> onDone) override;
    // Takes effect at once, while Update works through the queue: an Update still waiting when
    // Reset is called sets the flag again at its pump.
    void Reset() override { _updated = false; }

private:
    ServiceDispatcher& _dispatcher;
    bool _updated = false;
};

// Initialize answers with initializationFailed at a later pump; no ad ever becomes available, and
// calls to create, place or show one do nothing.
class NoAudioAds : public AudioAds {
public:
    explicit NoAudioAds(ServiceDispatcher& dispatcher) : _dispatcher(dispatcher) {}
    void SetLogLevel(AudioAdLogLevel) override {}
    void Initialize(const std::string& appKey) override;
    void CreateAudioIconAd(const std::string&) override {}
    void SetIconPosition(const std::string&, AudioIconCorner, int, int) override {}
    void SetIconSize(const std::string&, int) override {}
    // All names share one callback set, so what is written through one name's reference is seen
    // through every other's. The reference stays valid as long as this object.
    AudioAdCallbacks& Callbacks(const std::string&) override { return _callbacks; }
    bool IsAdAvailable(const std::string&) override { return false; }
    void ShowAd(const std::string&) override {}
    void RemoveAd(const std::string&) override {}
    void ApplicationPause(bool) override {}

private:
    ServiceDispatcher& _dispatcher;
    AudioAdCallbacks _callbacks;
};

class NoAnalytics : public Analytics {
public:
    explicit NoAnalytics(ServiceDispatcher& dispatcher) : _dispatcher(dispatcher) {}
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) override;
    void LogEvent(const std::string&, const std::vector<AnalyticsParameter>&) override {}

private:
    ServiceDispatcher& _dispatcher;
};

class NoRemoteConfig : public RemoteConfig {
public:
    explicit NoRemoteConfig(ServiceDispatcher& dispatcher) : _dispatcher(dispatcher) {}
    void FetchAsync(double, std::function<void(FetchTaskStatus)> onDone) override;
    void ActivateAsync(std::function<void(bool)> onDone) override;
    std::optional<std::string> GetValue(const std::string&) const override { return std::nullopt; }
    ConfigInfo Info() const override;

private:
    ServiceDispatcher& _dispatcher;
    // Means that a fetch was answered, not that it brought values; Info uses it to choose between
    // Pending and Failure.
    bool _fetched = false;
};

// Holds no dispatcher because it answers nothing: the callbacks given to Init are dropped
// uncalled, so a caller must not wait for them.
class NoAttribution : public Attribution {
public:
    void PreInit(const std::string&) override {}
    void Init(const std::string&, const AttributionConfig&, std::function<void(int)>,
              std::function<void(int, const std::string&)>, const AttributionRemoteConfigSettings&) override {
    }
    void TrackAdImpression(const AttributionAdImpression&) override {}
};

class NoImageDownload : public ImageDownload {
public:
    explicit NoImageDownload(ServiceDispatcher& dispatcher) : _dispatcher(dispatcher) {}
    void
    Download(const std::string& address,
             std::function<void(std::shared_ptr<const DownloadedImage>, const std::string&)> onDone) override;

private:
    ServiceDispatcher& _dispatcher;
};

// LocalServices installs this one whatever the ads mode, so Initialize reports the HouseAds
// adapter as ready even in a run without ads.
class LocalMobileAds : public MobileAds {
public:
    explicit LocalMobileAds(ServiceDispatcher& dispatcher) : _dispatcher(dispatcher) {}
    void SetRequestConfiguration(const std::vector<std::string>& testDeviceIds) override {
        _testDevices = testDeviceIds;
    }
    void SetRaiseAdEventsOnMainThread(bool onMainThread) override { _mainThread = onMainThread; }
    void SetAppPauseOnBackground(bool pause) override { _pauseOnBackground = pause; }
    void Initialize(std::function<void(std::optional<std::map<std::string, AdapterState>>)> onDone) override;
    void OpenAdInspector(std::function<void(FormError)> onDone) override;

private:
    ServiceDispatcher& _dispatcher;
    std::vector<std::string> _testDevices;
    bool _mainThread = false;
    bool _pauseOnBackground = false;
};

}  // namespace eng
