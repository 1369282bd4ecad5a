/*
 * Builds the local providers and passes their ownership to the hub. The ads mode decides between
 * house ads with consent and audio ads, or null for all three; the data path decides whether
 * file-based analytics and attribution are installed. Remote configuration, image download and the
 * mobile-ads provider are installed in every case.
 */
#include "engine/services/LocalServices.h"

#include "engine/core/FileUtil.h"
#include "engine/core/Logger.h"
#include "engine/services/FileAnalytics.h"
#include "engine/services/FileAttribution.h"
#include "engine/services/LocalConsent.h"
#include "engine/services/LocalImageDownload.h"
#include "engine/services/LocalRemoteConfig.h"
#include "engine/services/NullServices.h"
#include "engine/services/ServiceHub.h"
#include "engine/services/WebAddress.h"

namespace eng {

namespace {
// An empty data path gives an empty name rather than a bare one relative to the working directory;
// LocalRemoteConfig takes an empty path as memory only.
std::string InData(const LocalServiceOptions& options, const char* name) {
    return options.dataPath.empty() ? std::string() : JoinPath(options.dataPath, name);
}
}  // namespace

void LocalServices::Install(ServiceHub& hub, const LocalServiceOptions& options) {
    ServiceDispatcher& dispatcher = hub.Dispatcher();
    // Set before any provider is made, because RunAsync reads the mode as each job is queued to
    // decide whether its worker starts at once.
    dispatcher.SetDeterministic(options.deterministic);
    if (options.ads == AdsMode::None) {
        hub.SetAds(nullptr);
        hub.SetConsent(nullptr);
        hub.SetAudioAds(nullptr);
    } else {
        HouseAdSettings house = options.house;
        // The ads mode overrides whatever options.house held in this field.
        house.failEveryLoad = options.ads == AdsMode::Fail;
        hub.SetAds(std::make_unique<HouseAdMediation>(hub, house));
        hub.SetConsent(std::make_unique<LocalConsent>(hub, InData(options, "consent.json")));
        hub.SetAudioAds(std::make_unique<LocalAudioAds>(hub, options.audio));
    }
    hub.SetMobileAds(std::make_unique<LocalMobileAds>(dispatcher));
    if (!options.dataPath.empty()) {
        hub.SetAnalytics(std::make_unique<FileAnalytics>(dispatcher, InData(options, "analytics.jsonl")));
        hub.SetAttribution(
            std::make_unique<FileAttribution>(dispatcher, InData(options, "attribution.jsonl")));
    }
    LocalRemoteConfigSettings config;
    config.source = options.remoteConfigSource;
    config.activatedPath = InData(options, "remote_config.json");
    config.timeoutSeconds = options.fetchTimeoutSeconds;
    hub.SetRemoteConfig(std::make_unique<LocalRemoteConfig>(dispatcher, config));
    hub.SetImages(std::make_unique<LocalImageDownload>(dispatcher));
    const char* mode = options.ads == AdsMode::None   ? "none"
                       : options.ads == AdsMode::Fail ? "fail"
                                                      : "house";
    Logger::Info(std::string("Services: ads ") + mode + ", remote configuration from " +
                 WebAddress::ForLog(options.remoteConfigSource));
}

}  // namespace eng
