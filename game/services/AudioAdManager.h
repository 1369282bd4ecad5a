#pragma once
// Plays audio advertisements through the audio-ad SDK: starts it, creates the icon ad of the one
// placement in the bottom-left corner, starts a spot when the player begins a level, and brings
// the banner back when the spot ends, so banner and audio ad are never shown together.
#include "engine/core/Component.h"

#include <string>

class AudioAdManager : public eng::Component {
public:
    // True from a successful show request until the audio ad closes; the bridge's ShowBanner reads it.
    bool isShowAudioAd = false;

    // Authored: deployment values (content/services.json). The app key is a secret: never logged.
    std::string APP_KEY;
    std::string ICON_PLACEMENT_ID;

    void InitAudioAds();
    void ShowAudioAd();
    void CloseAudioAd();
    void PauseAudioAd(bool pause);

    // Forwards the app's pause state to the SDK.
    void OnApplicationPause(bool paused) override;
    // Takes its handlers off the SDK.
    void OnDestroy() override;

    void OnInitializationFinished();
    void OnInitializationFailed(int code, const std::string& error);

private:
    void SubscribePlacement(const std::string& placementId);
    bool _subscribed = false;
};
