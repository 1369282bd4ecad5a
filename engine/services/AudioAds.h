#pragma once
// The audio-ad SDK: an audio spot with a small icon ad in a corner, by placement. Events are raised
// on the main thread.
#include "engine/core/Event.h"

#include <functional>
#include <string>

namespace eng {

enum class AudioAdLogLevel { None, Error, Debug };
enum class AudioIconCorner { TopLeft, TopRight, BottomLeft, BottomRight };

struct AudioAdCallbacks {
    std::function<void(bool available, const std::string& adData)> availabilityChanged;
    std::function<void()> show;
    std::function<void(const std::string& reason)> showFailed;
    std::function<void(const std::string& reason)> close;
    std::function<void()> click;
    std::function<void(const std::string& reason)> pause;
    std::function<void(const std::string& reason)> resume;
    std::function<void()> mute;
    std::function<void(const std::string& impressionData)> impression;
};

class AudioAds {
public:
    virtual ~AudioAds() = default;

    Event<> initializationFinished;
    Event<int, std::string> initializationFailed;

    virtual void SetLogLevel(AudioAdLogLevel level) = 0;
    virtual void Initialize(const std::string& appKey) = 0;
    virtual void CreateAudioIconAd(const std::string& placement) = 0;
    virtual void SetIconPosition(const std::string& placement, AudioIconCorner corner, int xOffset,
                                 int yOffset) = 0;
    virtual void SetIconSize(const std::string& placement, int size) = 0;
    virtual AudioAdCallbacks& Callbacks(const std::string& placement) = 0;
    virtual bool IsAdAvailable(const std::string& placement) = 0;
    virtual void ShowAd(const std::string& placement) = 0;
    virtual void RemoveAd(const std::string& placement) = 0;
    // The app went to (true) or came back from (false) the background.
    virtual void ApplicationPause(bool paused) = 0;
};

}  // namespace eng
