/*
 * Keeps one provider per kind of service in slots that the accessors dereference without a check,
 * so no slot may be empty. The constructor passes null to each setter, which makes the setter fill
 * its slot with a fallback. The dispatcher is declared ahead of the slots, so the fallbacks can
 * take a reference to it and it outlives them.
 */
#include "engine/services/ServiceHub.h"

#include "engine/services/NullServices.h"

namespace eng {

ServiceHub::ServiceHub() {
    SetAds(nullptr);
    SetConsent(nullptr);
    SetMobileAds(nullptr);
    SetAudioAds(nullptr);
    SetAnalytics(nullptr);
    SetRemoteConfig(nullptr);
    SetAttribution(nullptr);
    SetImages(nullptr);
}

// Members are destroyed only after this body, so the providers are still alive while the last
// workers are joined.
ServiceHub::~ServiceHub() { Shutdown(); }

void ServiceHub::Shutdown() {
    // The workers still running may call into the providers: they go first.
    _dispatcher.Shutdown();
}

void ServiceHub::SetAds(std::unique_ptr<AdMediation> provider) {
    // Read before the move below, which leaves `provider` null. That assignment also destroys the
    // previous provider, so a reference kept from Ads() does not survive it.
    _hasAds = provider != nullptr;
    _ads = provider ? std::move(provider) : std::make_unique<NoAdMediation>();
}
void ServiceHub::SetConsent(std::unique_ptr<ConsentInformation> provider) {
    _consent = provider ? std::move(provider) : std::make_unique<NoConsent>(_dispatcher);
}
void ServiceHub::SetMobileAds(std::unique_ptr<MobileAds> provider) {
    _mobileAds = provider ? std::move(provider) : std::make_unique<LocalMobileAds>(_dispatcher);
}
void ServiceHub::SetAudioAds(std::unique_ptr<AudioAds> provider) {
    _audioAds = provider ? std::move(provider) : std::make_unique<NoAudioAds>(_dispatcher);
}
void ServiceHub::SetAnalytics(std::unique_ptr<Analytics> provider) {
    _analytics = provider ? std::move(provider) : std::make_unique<NoAnalytics>(_dispatcher);
}
void ServiceHub::SetRemoteConfig(std::unique_ptr<RemoteConfig> provider) {
    _remoteConfig = provider ? std::move(provider) : std::make_unique<NoRemoteConfig>(_dispatcher);
}
void ServiceHub::SetAttribution(std::unique_ptr<Attribution> provider) {
    _attribution = provider ? std::move(provider) : std::make_unique<NoAttribution>();
}
void ServiceHub::SetImages(std::unique_ptr<ImageDownload> provider) {
    _images = provider ? std::move(provider) : std::make_unique<NoImageDownload>(_dispatcher);
}

}  // namespace eng
