#pragma once
// The replay screen over a result screen: the last fall plays again with a scrub bar (its best
// break marked), pause, four speeds and two views, and leaves the result screen as it was.
#include "app/ClipShare.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace eng {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace eng

class FallRecorder;
class ReplayPlayer;

class ReplayScreen : public eng::Component {
public:
    eng::Ref<ReplayPlayer> player;
    eng::Ref<FallRecorder> recorder;
    eng::Ref<eng::SceneObject> controls;  // the screen's canvas, shown while it plays
    eng::Ref<eng::Image> progress;        // filled as the fall plays
    eng::Ref<eng::SceneObject> bestMark;  // the best break's star on the bar
    eng::Ref<eng::Text> clock;
    eng::Ref<eng::Text> pauseCaption;
    eng::Ref<eng::Text> speedCaption;
    eng::Ref<eng::Text> viewCaption;
    eng::Ref<eng::Text> shareCaption;
    std::string contentDir;  // for the run that makes the clip

    // Adds the screen to `root` (its controls are made when it first opens) and returns it.
    static ReplayScreen* Build(eng::SceneObject& root, ReplayPlayer& player, FallRecorder& recorder);
    // The REPLAY button of the result panel that follows a fall.
    static void AddButton(eng::SceneObject& panel);

    bool Open();
    void Close();
    bool IsOpen() const;
    void TogglePause();
    void NextSpeed();
    void NextView();
    void JumpToBest();
    // Makes the clip of the fall in the background (SHARE); its progress shows on the button.
    void Share();
    const ClipShare& Clip() const { return _share; }
    // A press on the bar at `fraction` (0..1) of its length.
    void SeekTo(float fraction);

    // Keeps the bar, the clock and the captions in step with the replay.
    void OnUpdate() override;

private:
    void MakeControls();

    float _speed = 1.0f;
    ClipShare _share;
};
