#pragma once
// SHARE on the replay screen in the browser: the page records the clip while the game plays it on
// the canvas in real time (the fall, or its best ten seconds, then the end card), with the replay's
// controls put away so only the fall is filmed. When the video is ready the button says SEND (the
// phone's share sheet) or SAVE (a download), and a tap on it offers the video; it stays until the
// player leaves the replay. The browser's main adds it beside the ReplayScreen.
#include "app/ClipSpan.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/PageRecorder.h"

#include <functional>
#include <memory>

namespace eng {
class SceneObject;
}  // namespace eng

class ReplayScreen;

class WebClipShare : public eng::Component {
public:
    enum class Step { Idle, Recording, Finishing, Ready, Failed };

    std::unique_ptr<eng::PageRecorder> page;
    std::function<eng::Rect()> area;  // where the game's picture is on the drawable
    // The page's clock in seconds. The recording runs in real time, while the game's frame time is
    // capped on slow frames: with the clock the replay keeps the fall's own pace on a slow page.
    std::function<double()> clock;

    // A press on SHARE: records the clip, or offers the one that is ready.
    void Press();
    Step Current() const { return _step; }
    const ClipSpan& Span() const { return _span; }

    void OnUpdate() override;
    // A page hidden while it records would film a frozen picture: the recording is dropped.
    void OnApplicationPause(bool paused) override;

private:
    void Record(ReplayScreen& screen);
    // Puts the replay screen back as it was before the recording.
    void Restore();
    void Caption(const std::string& text);
    // This frame's real time: by the page's clock when there is one, else the game's frame time.
    double RealStep();

    Step _step = Step::Idle;
    ClipSpan _span;
    double _cardShown = 0.0;  // seconds the end card has been filmed
    double _lastClock = -1.0;
    double _resumeAt = 0.0;   // the replay's time and speed before SHARE
    float _resumeSpeed = 1.0f;
    eng::Ref<eng::SceneObject> _card;
};
