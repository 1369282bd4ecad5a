#pragma once
// The local audio-ad provider: a short synthesised spot played through the game's sound system,
// with its icon in a corner, by way of the hub's AudioAdPresenter. After start-up a spot becomes
// available for the placement after a short fill; once played it is gone until the next fill.
#include "engine/services/AudioAdPresenter.h"
#include "engine/services/AudioAds.h"

#include <map>
#include <string>

namespace eng {

class ServiceHub;

struct LocalAudioAdSettings {
    double fillSeconds = 2.0;     // real time from start-up (or the last spot) to an available ad
    double refillSeconds = 90.0;  // after a spot has played
};

class LocalAudioAds : public AudioAds {
public:
    LocalAudioAds(ServiceHub& hub, LocalAudioAdSettings settings = {});

    void SetLogLevel(AudioAdLogLevel level) override { _logLevel = level; }
    AudioAdLogLevel LogLevel() const { return _logLevel; }
    void Initialize(const std::string& appKey) override;
    void CreateAudioIconAd(const std::string& placement) override;
    void SetIconPosition(const std::string& placement, AudioIconCorner corner, int xOffset,
                         int yOffset) override;
    void SetIconSize(const std::string& placement, int size) override;
    AudioAdCallbacks& Callbacks(const std::string& placement) override {
        return _placements[placement].callbacks;
    }
    bool IsAdAvailable(const std::string& placement) override;
    void ShowAd(const std::string& placement) override;
    void RemoveAd(const std::string& placement) override;
    void ApplicationPause(bool paused) override;

    // An app key of the SDK's form: 8-4-4-4-12 hexadecimal digits.
    static bool IsAppKey(const std::string& key);

private:
    struct Placement {
        bool created = false;
        bool available = false;
        bool playing = false;
        uint64_t generation = 0;
        AudioSpot spot;
        AudioAdCallbacks callbacks;
    };
    void ScheduleFill(const std::string& placement, double seconds);
    void SetAvailable(Placement& placement, bool available);

    ServiceHub& _hub;
    LocalAudioAdSettings _settings;
    AudioAdLogLevel _logLevel = AudioAdLogLevel::Error;
    bool _initialized = false;
    std::map<std::string, Placement> _placements;
};

}  // namespace eng
