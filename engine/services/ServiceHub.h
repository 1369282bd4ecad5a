#pragma once
// The outside services of a run, chosen at start-up: one provider of each kind, the dispatcher that
// brings their answers to the main thread, and the slots where the game's UI offers to draw the
// local providers' ads and forms. Until something else is installed every kind is a quiet null
// provider (no ads, no consent needed, events dropped, fetches failing).
#include "engine/services/AdMediation.h"
#include "engine/services/Analytics.h"
#include "engine/services/Attribution.h"
#include "engine/services/AudioAds.h"
#include "engine/services/ConsentInformation.h"
#include "engine/services/ImageDownload.h"
#include "engine/services/RemoteConfig.h"
#include "engine/services/ServiceDispatcher.h"

#include <memory>

namespace eng {

class AdPresenter;
class AudioAdPresenter;
class ConsentPresenter;

class ServiceHub {
public:
    ServiceHub();
    ~ServiceHub();
    ServiceHub(const ServiceHub&) = delete;
    ServiceHub& operator=(const ServiceHub&) = delete;

    ServiceDispatcher& Dispatcher() { return _dispatcher; }

    AdMediation& Ads() { return *_ads; }
    // An ad provider is installed (not the quiet one that has nothing to show).
    bool HasAds() const { return _hasAds; }
    ConsentInformation& Consent() { return *_consent; }
    MobileAds& MobileAdsSdk() { return *_mobileAds; }
    AudioAds& AudioAdsSdk() { return *_audioAds; }
    Analytics& AnalyticsService() { return *_analytics; }
    RemoteConfig& RemoteConfigService() { return *_remoteConfig; }
    Attribution& AttributionSdk() { return *_attribution; }
    ImageDownload& Images() { return *_images; }

    // Null puts the quiet provider back.
    void SetAds(std::unique_ptr<AdMediation> provider);
    void SetConsent(std::unique_ptr<ConsentInformation> provider);
    void SetMobileAds(std::unique_ptr<MobileAds> provider);
    void SetAudioAds(std::unique_ptr<AudioAds> provider);
    void SetAnalytics(std::unique_ptr<Analytics> provider);
    void SetRemoteConfig(std::unique_ptr<RemoteConfig> provider);
    void SetAttribution(std::unique_ptr<Attribution> provider);
    void SetImages(std::unique_ptr<ImageDownload> provider);

    // Set by the UI that draws for the local providers while it exists; null when there is none.
    AdPresenter* adPresenter = nullptr;
    ConsentPresenter* consentPresenter = nullptr;
    AudioAdPresenter* audioAdPresenter = nullptr;

    // Main thread, once per frame.
    void Pump(double unscaledNow) { _dispatcher.Pump(unscaledNow); }
    // Waits for the workers; later answers are dropped. Main thread.
    void Shutdown();

private:
    ServiceDispatcher _dispatcher;
    std::unique_ptr<AdMediation> _ads;
    bool _hasAds = false;
    std::unique_ptr<ConsentInformation> _consent;
    std::unique_ptr<MobileAds> _mobileAds;
    std::unique_ptr<AudioAds> _audioAds;
    std::unique_ptr<Analytics> _analytics;
    std::unique_ptr<RemoteConfig> _remoteConfig;
    std::unique_ptr<Attribution> _attribution;
    std::unique_ptr<ImageDownload> _images;
};

}  // namespace eng
