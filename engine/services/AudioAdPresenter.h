#pragma once
// Plays the local audio ad's spot and shows its icon, with the game's sound system and UI.
#include "engine/services/AudioAds.h"

#include <functional>

namespace eng {

struct AudioSpot {
    AudioIconCorner corner = AudioIconCorner::BottomLeft;
    int xOffset = 0;
    int yOffset = 0;
    int size = 70;  // the SDK's units (density-independent pixels)
};

class AudioAdPresenter {
public:
    virtual ~AudioAdPresenter() = default;
    // Starts the spot with its icon; `onEnd` runs once when it has played out; `onClick` on a tap of
    // the icon. False when it cannot play.
    virtual bool PlaySpot(const AudioSpot& spot, std::function<void()> onEnd,
                          std::function<void()> onClick) = 0;
    virtual void PauseSpot(bool paused) = 0;
    virtual void StopSpot() = 0;
    virtual bool SpotPlaying() const = 0;
};

}  // namespace eng
