/*
 * Drives one icon placement through the audio-ad SDK. InitAudioAds registers the handlers and
 * starts the SDK; the finished event then creates and places the icon and installs the placement's
 * callbacks. ShowAudioAd raises isShowAudioAd with its request, and the close callback lowers it
 * and asks the bridge for the banner.
 */
#include "game/services/AudioAdManager.h"

#include "engine/core/Runtime.h"
#include "engine/services/AudioAds.h"
#include "engine/services/ServiceHub.h"
#include "game/services/VarloBridge.h"
#include "game/support/Log.h"

namespace {
eng::AudioAds& Sdk() { return eng::Runtime::Require().GetServices().AudioAdsSdk(); }
}  // namespace

void AudioAdManager::InitAudioAds() {
    eng::AudioAds& sdk = Sdk();
    eng::Ref<AudioAdManager> self(this);
    // Both handlers are in place before Initialize, so a quick answer is not missed. The first
    // argument is the key by which they are removed later.
    sdk.initializationFinished.Add(this, [self] {
        if (self) self->OnInitializationFinished();
    });
    sdk.initializationFailed.Add(this, [self](int code, std::string error) {
        if (self) self->OnInitializationFailed(code, error);
    });
    sdk.SetLogLevel(eng::AudioAdLogLevel::Debug);
    sdk.Initialize(APP_KEY);
}

void AudioAdManager::OnInitializationFinished() {
    eng::AudioAds& sdk = Sdk();
    // After success neither handler is needed, and a repeated finished event would create the icon
    // a second time.
    sdk.initializationFinished.Remove(this);
    sdk.initializationFailed.Remove(this);
    sdk.CreateAudioIconAd(ICON_PLACEMENT_ID);
    sdk.SetIconPosition(ICON_PLACEMENT_ID, eng::AudioIconCorner::BottomLeft, 80, 0);
    sdk.SetIconSize(ICON_PLACEMENT_ID, 70);
    SubscribePlacement(ICON_PLACEMENT_ID);
    Log::Info("Initialization Creat Ad");
}

void AudioAdManager::OnInitializationFailed(int, const std::string& error) {
    Log::Info("Initialization Error: " + error);
}

void AudioAdManager::SubscribePlacement(const std::string& placementId) {
    _subscribed = true;
    eng::Ref<AudioAdManager> self(this);
    eng::AudioAdCallbacks& callbacks = Sdk().Callbacks(placementId);
    callbacks.availabilityChanged = [](bool available, const std::string&) {
        Log::Info(std::string("AdOnAvailabilityChanged callback isAvailable: ") +
                  (available ? "True" : "False"));
    };
    callbacks.show = [] { Log::Info("AdOnShow callback"); };
    callbacks.showFailed = [](const std::string& reason) { Log::Info("AdOnShowFailed callback: " + reason); };
    callbacks.close = [self](const std::string&) {
        if (!self) return;
        // Lowered before ShowBanner is called, because the bridge reads this flag there.
        self->isShowAudioAd = false;
        if (VarloBridge* bridge = VarloBridge::instance.Get()) bridge->ShowBanner();
    };
    callbacks.click = [] { Log::Info("AdOnClick callback"); };
    callbacks.mute = [] { Log::Info("AdOnMute callback"); };
    callbacks.pause = [](const std::string&) {};
    callbacks.resume = [](const std::string&) {};
    callbacks.impression = [](const std::string&) {};
}

void AudioAdManager::ShowAudioAd() {
    eng::AudioAds& sdk = Sdk();
    // Needs both the bridge's consent and an available ad; otherwise the flag stays as it was.
    if (VarloBridge::CanShowAd() != 1 || !sdk.IsAdAvailable(ICON_PLACEMENT_ID)) return;
    isShowAudioAd = true;
    Log::Info("Show audio ad");
    sdk.ShowAd(ICON_PLACEMENT_ID);
}

void AudioAdManager::CloseAudioAd() { Sdk().RemoveAd(ICON_PLACEMENT_ID); }

void AudioAdManager::PauseAudioAd(bool pause) { Sdk().ApplicationPause(pause); }

void AudioAdManager::OnApplicationPause(bool paused) { PauseAudioAd(paused); }

void AudioAdManager::OnDestroy() {
    // The runtime may already be gone at shutdown, and then there is nothing to unregister from.
    eng::Runtime* runtime = eng::Runtime::Current();
    if (!runtime) return;
    eng::AudioAds& sdk = runtime->GetServices().AudioAdsSdk();
    sdk.initializationFinished.Remove(this);
    sdk.initializationFailed.Remove(this);
    // Assigning an empty set replaces all the placement's callbacks at once.
    if (_subscribed) sdk.Callbacks(ICON_PLACEMENT_ID) = eng::AudioAdCallbacks();
}
