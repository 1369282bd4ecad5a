#pragma once
// The browser page's recorder of the game's picture and sound: it films the canvas as it is drawn
// (cropped to the game's picture and scaled to the clip's size) with everything the game plays,
// and offers the finished video to the phone's share sheet or as a download. The browser build's
// is WebPageRecorder; the recording itself happens in the page, in real time.
#include "engine/core/Rect.h"

#include <string>

namespace eng {

class PageRecorder {
public:
    enum class State { Idle, Recording, Finishing, Ready, Failed };

    struct Settings {
        int width = 540;
        int height = 960;
        int fps = 30;
        std::string name;  // the file's name without its extension, which the page's format picks
    };

    virtual ~PageRecorder() = default;
    // Starts recording; false with the reason when the page cannot (no recorder, no canvas stream).
    virtual bool Start(const Settings& settings, std::string& error) = 0;
    // The part of the drawable the game's picture fills (pixels, from the bottom left).
    virtual void Crop(const Rect& area) = 0;
    // How far the recording is, for the page's progress bar (0..100).
    virtual void Progress(int percent) = 0;
    // Ends the recording; the video is ready a moment later (Poll).
    virtual void Stop() = 0;
    virtual State Poll() = 0;
    // Whether Offer opens a share sheet (true) or downloads the file (false); known once Ready.
    virtual bool CanShare() = 0;
    // Shares or downloads the ready video; to be called while the player's tap still counts as a
    // gesture. A cancelled share sheet keeps the video for another try.
    virtual void Offer() = 0;
    // Drops the recording or the video, whichever there is.
    virtual void Discard() = 0;
};

}  // namespace eng
