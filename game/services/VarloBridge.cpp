/*
 * Relays game calls for ads, analytics and promotion to managers held in refs. Forwarding methods
 * look their manager up on each call and test it, so a missing one makes the call do nothing or
 * return a plain fallback. The ad settings are static and go straight to the preferences store, so
 * they can be read and changed with no live bridge. OnCreate must claim the shared instance before
 * callers can reach the rest through it, and OnDestroy gives it up.
 */
#include "game/services/VarloBridge.h"

#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AudioAdManager.h"
#include "game/services/MediationAdManager.h"
#include "game/services/PromotionManager.h"

int VarloBridge::CanShowAd() { return eng::Prefs::GetInt("CanShowAd", 1); }
void VarloBridge::SetCanShowAd(int value) { eng::Prefs::SetInt("CanShowAd", value); }
float VarloBridge::TimeShowAds() { return eng::Prefs::GetFloat("TimeShowAds", 45.0f); }
void VarloBridge::SetTimeShowAds(float value) { eng::Prefs::SetFloat("TimeShowAds", value); }
float VarloBridge::TimeShowAOA() { return eng::Prefs::GetFloat("TimeShowAOA", 30.0f); }
void VarloBridge::SetTimeShowAOA(float value) { eng::Prefs::SetFloat("TimeShowAOA", value); }
// Any stored value other than 1 reads as false, and so does a missing key, through the default of
// 0.
bool VarloBridge::GetCoinRate() { return eng::Prefs::GetInt("GetCoinRate", 0) == 1; }
void VarloBridge::SetGetCoinRate(bool value) { eng::Prefs::SetInt("GetCoinRate", value ? 1 : 0); }

void VarloBridge::OnCreate() {
    if (instance) {
        // Destroys the whole scene object, not just this component. Returning here leaves the
        // first bridge registered.
        eng::SceneObject::Destroy(&Owner());
        return;
    }
    instance = this;
    eng::SceneManager::MarkSurvive(Owner());
}

void VarloBridge::OnStart() {
    // The engine has no vertical sync of its own to turn off: the frames are paced by the clock.
    eng::Time::setTargetFrameRate(60);
}

void VarloBridge::OnDestroy() {
    // A duplicate removed by OnCreate also ends up here; without the comparison it would clear the
    // reference to the bridge that is still in use.
    if (instance.Get() == this) instance = nullptr;
}

void VarloBridge::ShowInterstitial(Action onClose) {
    if (::MediationAdManager* manager = ads.Get()) {
        manager->ShowInterAds(std::move(onClose));
        // The callback has been moved into the manager, which now decides when it runs, so the
        // fallback below must not be reached.
        return;
    }
    // With no manager there is no ad to wait for, so the caller's flow continues at once.
    if (onClose) onClose();
}

void VarloBridge::ShowRewarded(Action onCompleted, Action onFailed) {
    if (::MediationAdManager* manager = ads.Get())
        manager->ShowRewardAds(std::move(onCompleted), std::move(onFailed));
}

bool VarloBridge::ShowRewardedInterstitial(Action, Action) { return true; }

bool VarloBridge::IsRewardedReady() const {
    ::MediationAdManager* manager = ads.Get();
    return manager && manager->IsRewardedReady();
}

void VarloBridge::ShowBanner() {
    ::AudioAdManager* audio = _audioAds.Get();
    // An audio ad blocks the banner even when the setting allows it; a missing audio manager does
    // not.
    if (audio && audio->isShowAudioAd) return;
    if (CanShowAd() != 1) return;
    if (::MediationAdManager* manager = ads.Get()) manager->ShowBanner();
}

void VarloBridge::HideBanner() {
    if (::MediationAdManager* manager = ads.Get()) manager->HideBanner();
}

void VarloBridge::ShowAudioAd() {
    if (::AudioAdManager* audio = _audioAds.Get()) audio->ShowAudioAd();
}

void VarloBridge::LogEvent(const std::string& eventName) {
    if (AnalyticsManager* manager = analytics.Get()) manager->LogGameEvent(eventName);
}

std::string VarloBridge::GetConfig(const std::string& cfgName) const {
    AnalyticsManager* manager = analytics.Get();
    // An empty string means there is no analytics manager to ask, so callers need their own
    // default for it.
    return manager ? manager->GetConfigData(cfgName) : std::string();
}

void VarloBridge::SetupCrossPromotion(const std::string& clickUrl, const std::string& imageUrl,
                                      glm::vec2 size, CrossPromotionPosition position) {
    if (PromotionManager* manager = promo.Get())
        manager->SetupCrossPromotion(clickUrl, imageUrl, size, position);
}

void VarloBridge::ShowPromotion() {
    if (PromotionManager* manager = promo.Get()) manager->canShow = true;
}

void VarloBridge::HidePromotion() {
    if (PromotionManager* manager = promo.Get()) manager->canShow = false;
}
