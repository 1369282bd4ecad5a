#pragma once
// Drives the interstitial, rewarded, banner and app-open ads through the ad-mediation SDK: loads
// each format ahead of time, retries failed loads after 2, 4, 8, 16, 32 and then every 64 s of game
// clock, gates interstitials and app-open ads by time, hands each shown ad's outcome to the
// caller's actions, and reports every paid impression to analytics and to the attribution SDK.
// Reached only through the bridge; the consent controller starts it.
#include "engine/core/Component.h"
#include "game/ui/Action.h"

#include <chrono>
#include <string>

namespace eng {
enum class AdFormat;
struct AdImpression;
class AdMediation;
class ServiceHub;
}  // namespace eng

class MediationAdManager : public eng::Component {
public:
    using WallTime = std::chrono::system_clock::time_point;

    // Authored: deployment values (content/services.json).
    std::string adInterUnitId;
    std::string adRewardUnitId;
    std::string BannerAdUnitId;
    std::string AppOpenAdUnitId;
    std::string attributionAppKey;
    std::string adPlatform;             // "ad_platform" of ad_impression
    std::string attributionAdPlatform;  // the attribution record's ad platform

    // Game-clock time at which the last interstitial was shown.
    float timeShowAds = 0.0f;

    // The delay before load attempt `attempt` + 1 after `attempt` failures in a row: 2^min(6, n).
    static double RetryDelay(int attempt);

    // Starts the mediation SDK and the attribution SDK (once, from the consent controller).
    void Init();
    void ShowInterAds(Action callbackInter);
    void ShowRewardAds(Action callbackEarn, Action callbackFail);
    void ShowBanner();
    void HideBanner();
    // The app-open ad: never on the installation's first request ("ShowAOA" then becomes 1).
    void ShowAOA();
    bool IsRewardedReady() const;

    void LoadInterstitial();
    void LoadRewardedAd();
    void LoadAppOpen();
    void DelayInitBanner();

    int RetryAttemptInter() const { return retryAttemptInter; }
    int RetryAttemptReward() const { return retryAttemptReward; }
    int BannerRetryAttempt() const { return bannerRetryAttempt; }
    bool IsInitialized() const { return _sdkInitialized; }

    // Wall-clock time at construction.
    void OnCreate() override;
    // Takes its handlers off the SDK's events.
    void OnDestroy() override;
    // Pause: remember when; resume: the app-open ad after a long enough stay away.
    void OnApplicationPause(bool paused) override;

    // Sends one paid impression to analytics and to the attribution SDK. Runs on the SDK's thread:
    // it reads nothing of the game.
    struct RevenueContext {
        eng::ServiceHub* services = nullptr;  // the providers, which are safe from any thread
        std::string adPlatform, attributionAdPlatform, attributionAppKey;
        std::string bannerUnit, interUnit, rewardUnit, appOpenUnit;
    };
    static void OnAdRevenuePaidEvent(const RevenueContext& context, const std::string& adUnitId,
                                     const eng::AdImpression& impression);
    static int AttributionAdType(const RevenueContext& context, const std::string& unit);

private:
    void OnSdkInitialized();
    void Subscribe();
    eng::AdMediation& Sdk() const;
    void Load(eng::AdFormat format, const std::string& unit);
    static bool SecondsSince(WallTime since, double seconds);

    Action callbackVideoEarn;
    Action callbackVideoFail;
    Action callbackVideoInter;
    WallTime lastTimeShowLongAds = WallTime::min();
    bool canShowAoa = false;
    int retryAttemptInter = 0;
    int retryAttemptReward = 0;
    int bannerRetryAttempt = 0;
    WallTime _timeStartPause{};
    bool _initStarted = false;
    bool _sdkInitialized = false;
    bool _subscribed = false;
};
