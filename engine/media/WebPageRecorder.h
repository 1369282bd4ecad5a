#pragma once
// The browser build's PageRecorder: the page's own MediaRecorder over a copy of the canvas and
// the game's Web Audio output (app/web/clip.js), driven from here.
#include "engine/media/PageRecorder.h"

namespace eng {

class WebPageRecorder : public PageRecorder {
public:
    ~WebPageRecorder() override;
    bool Start(const Settings& settings, std::string& error) override;
    void Crop(const Rect& area) override;
    void Progress(int percent) override;
    void Stop() override;
    State Poll() override;
    bool CanShare() override;
    void Offer() override;
    void Discard() override;
};

}  // namespace eng
