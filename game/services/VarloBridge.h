#pragma once
// The one door to the outside services: advertisements (banner, interstitial, rewarded, audio),
// analytics events, remote values and cross promotion. Game code calls the bridge, reached as
// VarloBridge::instance (which may be none); the bridge forwards to its managers. It also owns the
// ad-timing settings, kept in the preferences store so the remote configuration can change them
// and they last across launches.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/CrossPromotionPosition.h"
#include "game/ui/Action.h"

#include <glm/vec2.hpp>
#include <string>

class AnalyticsManager;
class AudioAdManager;
class MediationAdManager;
class PromotionManager;

class VarloBridge : public eng::Component {
public:
    // The single live bridge.
    inline static eng::Ref<VarloBridge> instance;

    // Set by the remote configuration ("RateUSOffset"); no flow of the game reads it.
    bool IsShowRewardRating = false;

    // Authored.
    eng::Ref<::MediationAdManager> ads;
    eng::Ref<AnalyticsManager> analytics;
    eng::Ref<PromotionManager> promo;
    eng::Ref<::AudioAdManager> _audioAds;

    ::MediationAdManager* MediationAdManager() const { return ads.Get(); }
    ::AudioAdManager* AudioAdManager() const { return _audioAds.Get(); }

    // Settings in the preferences store, read and written on every access.
    static int CanShowAd();  // "CanShowAd", default 1
    static void SetCanShowAd(int value);
    static float TimeShowAds();  // "TimeShowAds", default 45
    static void SetTimeShowAds(float value);
    static float TimeShowAOA();  // "TimeShowAOA", default 30
    static void SetTimeShowAOA(float value);
    static bool GetCoinRate();  // "GetCoinRate": true exactly when it is 1
    static void SetGetCoinRate(bool value);

    // Registers the first bridge and keeps it across scene changes; a later one removes itself.
    void OnCreate() override;
    // 60 frames per second, no vertical sync.
    void OnStart() override;
    void OnDestroy() override;

    // Shows an interstitial if the timing gate allows and one is loaded; `onClose` runs once, at
    // once when none is shown.
    void ShowInterstitial(Action onClose);
    // Shows a loaded rewarded ad: `onCompleted` once the reward is earned, `onFailed` (may be
    // empty) if it closes without. With none loaded nothing runs and a load starts.
    void ShowRewarded(Action onCompleted, Action onFailed = nullptr);
    bool ShowRewardedInterstitial(Action onSuccess, Action onFailed);
    // Whether ShowRewarded would show an ad now. The bonus result screen reads it
    // so that a press with no ad to show does not leave its buttons locked.
    bool IsRewardedReady() const;
    // Only while no audio ad plays and CanShowAd is 1.
    void ShowBanner();
    void HideBanner();
    void ShowAudioAd();
    void LogEvent(const std::string& eventName);
    std::string GetConfig(const std::string& cfgName) const;
    void RateGame() {}
    void ShareGame() {}
    void SetupCrossPromotion(const std::string& clickUrl, const std::string& imageUrl, glm::vec2 size,
                             CrossPromotionPosition position);
    void ShowPromotion();
    void HidePromotion();
};
