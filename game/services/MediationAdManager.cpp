/*
 * Runs interstitial, rewarded, banner and app-open ads on one mediation SDK, mostly through its
 * events. Init starts the SDK, whose completion callback opens the gate in Load, installs the
 * handlers and requests the first ads. After that a closed ad requests its successor, and failed
 * interstitial, rewarded and banner loads come back through a timer. A show call stores the
 * caller's actions for the hidden or reward handler to run later. The times of those shows feed
 * the app-open decision made on pause and resume, while revenue events work from copied data
 * alone.
 */
#include "game/services/MediationAdManager.h"

#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/services/AdMediation.h"
#include "engine/services/Attribution.h"
#include "engine/services/ServiceHub.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/VarloBridge.h"
#include "game/support/Log.h"

#include <algorithm>
#include <cmath>

using eng::AdFormat;

// The third failure in a row waits 2^3 = 8 s; from the sixth on the exponent stays at 6, so the
// ninth still waits 64 s.
double MediationAdManager::RetryDelay(int attempt) { return std::pow(2.0, std::min(6, attempt)); }

eng::AdMediation& MediationAdManager::Sdk() const { return eng::Runtime::Require().GetServices().Ads(); }

void MediationAdManager::OnCreate() { _timeStartPause = eng::Application::Now(); }

// Without a subscription there is nothing to take off. The runtime is looked up with Current and
// tested, not demanded through Sdk(), because it may already be gone when the component is
// destroyed.
void MediationAdManager::OnDestroy() {
    if (!_subscribed) return;
    eng::Runtime* runtime = eng::Runtime::Current();
    if (!runtime) return;
    eng::AdMediation& sdk = runtime->GetServices().Ads();
    for (int i = 0; i < eng::kAdFormatCount; ++i)
        sdk.Events(static_cast<AdFormat>(i)) = eng::AdFormatEvents();
}

void MediationAdManager::Init() {
    if (_initStarted) return;
    _initStarted = true;
    // The callback holds a Ref and tests it, since the SDK may finish after this component is
    // destroyed.
    eng::Ref<MediationAdManager> self(this);
    Sdk().Initialize([self] {
        if (self) self->OnSdkInitialized();
    });
    // Attribution starts here without waiting for the mediation SDK's callback.
    AnalyticsManager::InitAttributionSdk(attributionAppKey);
}

void MediationAdManager::Subscribe() {
    _subscribed = true;
    eng::Ref<MediationAdManager> self(this);
    eng::AdMediation& sdk = Sdk();

    // The revenue handler may run on the SDK's thread: it gets copies of the names, not the manager.
    RevenueContext context{&eng::Runtime::Require().GetServices(),
                           adPlatform,
                           attributionAdPlatform,
                           attributionAppKey,
                           BannerAdUnitId,
                           adInterUnitId,
                           adRewardUnitId,
                           AppOpenAdUnitId};
    // The context is captured by value, so unit ids changed after subscribing do not reach revenue
    // reports. Its initialiser above is positional and nearly all strings: it must follow the
    // field order of RevenueContext, as a swap would still compile.
    auto revenue = [context](const std::string& unit, const eng::AdImpression& impression) {
        OnAdRevenuePaidEvent(context, unit, impression);
    };
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner, AdFormat::MRec})
        sdk.Events(format).revenuePaid = revenue;

    eng::AdFormatEvents& inter = sdk.Events(AdFormat::Interstitial);
    // A success ends the run of failures, so the next failed load waits 2 s again.
    inter.loaded = [self](const std::string&) {
        if (self) self->retryAttemptInter = 0;
    };
    inter.loadFailed = [self](const std::string&, const eng::AdError&) {
        if (!self) return;
        // Counted before the delay is computed: the first failure gives RetryDelay(1) = 2 s, not 1
        // s.
        self->retryAttemptInter += 1;
        eng::Ref<MediationAdManager> again = self;
        self->Invoke(
            [again] {
                if (again) again->LoadInterstitial();
            },
            static_cast<float>(RetryDelay(self->retryAttemptInter)));
    };
    inter.displayFailed = [self](const std::string&, const eng::AdError&) {
        if (self) self->LoadInterstitial();
    };
    inter.hidden = [self](const std::string&) {
        if (!self) return;
        Log::Info("Ads Hidden");
        if (self->callbackVideoInter) {
            // Moved out and cleared before it runs, so an action that shows another interstitial
            // can store its own callback without having it wiped afterwards.
            Action action = std::move(self->callbackVideoInter);
            self->callbackVideoInter = nullptr;
            action();
        }
        // Tested again because the action may have destroyed the manager, for example by changing
        // the scene.
        if (self) self->LoadInterstitial();
    };

    eng::AdFormatEvents& reward = sdk.Events(AdFormat::Rewarded);
    reward.loaded = [self](const std::string&) {
        if (self) self->retryAttemptReward = 0;
    };
    reward.loadFailed = [self](const std::string&, const eng::AdError&) {
        if (!self) return;
        self->retryAttemptReward += 1;
        eng::Ref<MediationAdManager> again = self;
        self->Invoke(
            [again] {
                if (again) again->LoadRewardedAd();
            },
            static_cast<float>(RetryDelay(self->retryAttemptReward)));
    };
    reward.displayFailed = [self](const std::string&, const eng::AdError&) {
        if (self) self->LoadRewardedAd();
    };
    reward.rewardReceived = [self](const std::string&) {
        if (!self) return;
        Log::Info("Ads Reward Earn");
        // Cleared before it runs: a second or late reward event finds nothing to pay.
        Action earn = std::move(self->callbackVideoEarn);
        self->callbackVideoEarn = nullptr;
        // Dropping the fail action here is what makes the hidden event that follows a reward skip
        // it. Both members are cleared before earn runs, so actions stored by a rewarded ad
        // started from inside earn survive.
        self->callbackVideoFail = nullptr;
        if (earn) earn();
    };
    reward.hidden = [self](const std::string&) {
        if (!self) return;
        Log::Info("Ads Reward Hidden");
        // Still set only if no reward event came since the show, meaning the player closed the ad
        // early.
        if (self->callbackVideoFail) {
            // The call goes through a local copy because the action may replace the member, or
            // destroy the manager, while it is running.
            Action fail = self->callbackVideoFail;  // it stays set
            fail();
        }
        if (self) self->LoadRewardedAd();
    };

    eng::AdFormatEvents& banner = sdk.Events(AdFormat::Banner);
    banner.loaded = [self](const std::string& unit) {
        if (!self) return;
        self->bannerRetryAttempt = 0;
        Log::Info("Banner Loaded:" + unit);
    };
    // A banner is retried by running the whole creation again, not through Load as the full-screen
    // formats are.
    banner.loadFailed = [self](const std::string& unit, const eng::AdError& error) {
        if (!self) return;
        self->bannerRetryAttempt += 1;
        Log::Info("Banner failed to load with error code: " + error.message);
        Log::Info("Load Banner Fail:" + unit);
        eng::Ref<MediationAdManager> again = self;
        self->Invoke(
            [again] {
                if (again) again->DelayInitBanner();
            },
            static_cast<float>(RetryDelay(self->bannerRetryAttempt)));
    };

    // Only closing is handled for this format, so a failed load starts no timer; ShowAOA requests
    // a new ad when it finds none ready.
    eng::AdFormatEvents& appOpen = sdk.Events(AdFormat::AppOpen);
    appOpen.hidden = [self](const std::string&) {
        if (self) self->LoadAppOpen();
    };
}

// The order matters: the flag comes first because Load ignores requests until it is set, and the
// handlers are installed before the loads so that no result arrives unheard. The banner follows
// half a second later through Invoke.
void MediationAdManager::OnSdkInitialized() {
    _sdkInitialized = true;
    Subscribe();
    LoadInterstitial();
    LoadRewardedAd();
    eng::Ref<MediationAdManager> self(this);
    Invoke(
        [self] {
            if (self) self->DelayInitBanner();
        },
        0.5f);
    LoadAppOpen();
}

// The SDK starts only once consent is answered (the consent controller calls Init): until it says it
// is ready, no format is requested, whoever asks (the app-open request of a launch whose consent
// form is still open, a video button, an interstitial before a reload).
void MediationAdManager::Load(AdFormat format, const std::string& unit) {
    if (_sdkInitialized) Sdk().Load(format, unit);
}

void MediationAdManager::LoadInterstitial() { Load(AdFormat::Interstitial, adInterUnitId); }
void MediationAdManager::LoadRewardedAd() { Load(AdFormat::Rewarded, adRewardUnitId); }
void MediationAdManager::LoadAppOpen() { Load(AdFormat::AppOpen, AppOpenAdUnitId); }

// Runs once after start-up and again for each banner retry. It ends by showing the banner, so a
// retry also brings back one that was hidden meanwhile.
void MediationAdManager::DelayInitBanner() {
    eng::AdMediation& sdk = Sdk();
    sdk.CreateBanner(BannerAdUnitId, eng::BannerPosition::BottomCenter);
    sdk.SetBannerExtraParameter(BannerAdUnitId, "adaptive_banner", "false");
    sdk.SetBannerBackgroundColor(BannerAdUnitId, {0.0f, 0.0f, 0.0f, 1.0f});
    sdk.SetBannerWidth(BannerAdUnitId, static_cast<float>(eng::Screen::width()));
    ShowBanner();
}

// The action runs in every gated or unready case at once, and otherwise when the ad is hidden, so
// callers can put their next step in it. An empty action is accepted.
void MediationAdManager::ShowInterAds(Action callbackInter) {
    double now = eng::Time::time();
    // timeShowAds starts at 0, so the gap also applies from the start of the game clock. With a
    // gap of 30, an ad shown at 100 blocks others until the clock passes 130.
    if (now - timeShowAds > VarloBridge::TimeShowAds()) {
        eng::AdMediation& sdk = Sdk();
        if (sdk.IsReady(AdFormat::Interstitial, adInterUnitId)) {
            timeShowAds = static_cast<float>(now);
            // Stored first: an SDK may raise its events from inside the show call.
            callbackVideoInter = std::move(callbackInter);
            sdk.Show(AdFormat::Interstitial, adInterUnitId);
            AnalyticsManager::Send("watch_inter_ads");
            lastTimeShowLongAds = eng::Application::Now();
            return;
        }
        // timeShowAds is left alone here, so the next call may try again without waiting out the
        // gap.
        LoadInterstitial();
    }
    if (callbackInter) callbackInter();
}

// Nothing is stored when no ad is ready: a load is requested and neither action runs. Callers can
// ask IsRewardedReady first.
void MediationAdManager::ShowRewardAds(Action callbackEarn, Action callbackFail) {
    eng::AdMediation& sdk = Sdk();
    if (!sdk.IsReady(AdFormat::Rewarded, adRewardUnitId)) {
        LoadRewardedAd();
        return;
    }
    // Stamped before the show, so a pause caused by the ad opening is already recognised by
    // OnApplicationPause.
    lastTimeShowLongAds = eng::Application::Now();
    callbackVideoEarn = std::move(callbackEarn);
    callbackVideoFail = std::move(callbackFail);
    sdk.Show(AdFormat::Rewarded, adRewardUnitId);
}

bool MediationAdManager::IsRewardedReady() const { return Sdk().IsReady(AdFormat::Rewarded, adRewardUnitId); }

void MediationAdManager::ShowBanner() { Sdk().ShowBanner(BannerAdUnitId); }
void MediationAdManager::HideBanner() { Sdk().HideBanner(BannerAdUnitId); }

void MediationAdManager::ShowAOA() {
    // The flag is kept in Prefs, so only the first request ever made skips the ad; later launches
    // go straight to the readiness check.
    if (eng::Prefs::GetInt("ShowAOA", 0) == 1) {
        eng::AdMediation& sdk = Sdk();
        if (sdk.IsReady(AdFormat::AppOpen, AppOpenAdUnitId))
            sdk.Show(AdFormat::AppOpen, AppOpenAdUnitId);
        else
            LoadAppOpen();
        return;
    }
    eng::Prefs::SetInt("ShowAOA", 1);
    eng::Prefs::Save();
}

bool MediationAdManager::SecondsSince(WallTime since, double seconds) {
    // min() stands for "no such ad yet". It must be caught before the subtraction, which would
    // overflow the clock's duration.
    if (since == WallTime::min()) return true;
    return std::chrono::duration<double>(eng::Application::Now() - since).count() >= seconds;
}

void MediationAdManager::OnApplicationPause(bool paused) {
    if (paused) {
        _timeStartPause = eng::Application::Now();
        // A pause caused by an interstitial or rewarded ad opening does not qualify.
        canShowAoa = SecondsSince(lastTimeShowLongAds, 1.0);
        return;
    }
    // Both conditions must hold. If a rewarded ad was shown 0.2 s before the pause, canShowAoa is
    // false and even a long absence shows nothing. A resume with no earlier pause also shows
    // nothing, as the flag starts false.
    double away = std::chrono::duration<double>(eng::Application::Now() - _timeStartPause).count();
    if (away > VarloBridge::TimeShowAOA() && canShowAoa) ShowAOA();
}

// The first match wins, so an id shared by two formats gets the code tested earlier; an id
// matching none gives 0.
int MediationAdManager::AttributionAdType(const RevenueContext& context, const std::string& unit) {
    if (unit == context.bannerUnit) return 5;
    if (unit == context.interUnit) return 3;
    if (unit == context.rewardUnit) return 1;
    if (unit == context.appOpenUnit) return 2;
    return 0;
}

// Static and fed only by its arguments, so it can run off the game thread; keep member access out
// of it. Without services the impression is dropped.
void MediationAdManager::OnAdRevenuePaidEvent(const RevenueContext& context, const std::string& adUnitId,
                                              const eng::AdImpression& impression) {
    if (!context.services) return;
    eng::ServiceHub& services = *context.services;
    services.AnalyticsService().LogEvent("ad_impression", {{"ad_platform", context.adPlatform},
                                                           {"ad_source", impression.networkName},
                                                           {"ad_unit_name", impression.adUnitIdentifier},
                                                           {"ad_format", impression.format},
                                                           {"value", impression.revenue},
                                                           {"currency", std::string("USD")}});
    // TrackAttributionImpression.
    Log::Info("------------- 2 : " + impression.adUnitIdentifier);
    eng::AttributionAdImpression record;
    record.adPlatform = context.attributionAdPlatform;
    record.mediationPlatform = impression.networkName;
    record.adAppId = context.attributionAppKey;
    record.adId = adUnitId;
    record.adType = AttributionAdType(context, impression.adUnitIdentifier);
    // Revenue is for one impression and eCPM is per thousand: 0.002 becomes 2.0. The analytics
    // event above sends the unscaled figure.
    record.ecpm = impression.revenue * 1000.0;
    record.currency = "USD";
    record.rendered = true;
    services.AttributionSdk().TrackAdImpression(record);
}
