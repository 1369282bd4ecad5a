#pragma once
// Plays a recorded fall back in the scene it was recorded in: every tracked body and the camera
// take their recorded poses, frame by frame, at the chosen speed, with the fall's sounds at their
// moments and the character in the skin it fell in. In the X-ray view the X-ray window's lens
// films the close-ups again as they were framed. The game stands still meanwhile (its clock
// stopped, its screens hidden), and everything is put back as it was when the replay ends or is
// left.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/replay/Replay.h"
#include "game/audio/AudioCueKey.h"
#include "game/audio/SoundEmitterVault.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng
class AudioManager;
class SkinDict;

class ReplayPlayer : public eng::Component {
public:
    // As it happened (the fall camera with the X-ray close-ups), the fall camera alone, a wide shot.
    enum class View { XRay, Fall, Wide };
    // How long a rating word stays over the replay, as over the fall.
    static constexpr double kWordSeconds = 2.25;

    float speed = 1.0f;  // 0.25, 0.5, 1 or 2; 0 pauses
    View view = View::XRay;
    // Played over the round it recorded (from its result screen): the looping sounds the fall
    // left running (the level's bed) still run in the game, so the replay does not start them again.
    bool overItsRound = false;
    // Called once when the replay has played to its end (not when it is left early).
    std::function<void()> onEnd;

    // Starts playing `replay` from its beginning; false with the reason when this scene does not
    // hold the bodies it recorded (another level).
    bool Play(const eng::Replay& replay, std::string& error);
    // Puts the scene back as it was before Play and lets the game go on.
    void Leave();
    void Seek(double seconds);
    bool Playing() const { return _playing; }
    double Time() const { return _time; }
    double Length() const { return _replay.Length(); }
    // The moment of the break that paid most (the first such), or 0.
    double BestBreak() const;
    // The break whose rating word is up now, and how long it has been up; null when none is.
    const eng::ReplayEvent* WordNow(double& age) const;
    // Whether an X-ray close-up is shown now (only in the X-ray view), how long it has been up,
    // and the point its lens looks at.
    bool XRayNow(double& age, glm::vec3& focus) const;
    // How many sounds the replay has started and not ended (a short one ends by itself); whether
    // one of them is of the cue named `cue`.
    size_t SoundsPlaying() const { return _live.size(); }
    bool Sounding(const std::string& cue) const;
    // The strength the replayed wind was last given, 0 to 1, by the recorded fall's speed; -1 before.
    float WindLevel() const { return _windLevel; }

    // Advances the replay with the frame's real time and poses the scene.
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    void Pose();
    void FireEvents(double from, double to);
    // Plays the recorded sound of `event`, remembering it by the fall's key.
    void Sound(const eng::ReplayEvent& event);
    void EndSound(const eng::ReplayEvent& event);
    void StopSounds();
    // The looping sounds (the wind) that run at the replay's time, started again after a jump.
    void ResumeLoops();
    const eng::ReplayEvent* XRayEvent() const;
    void ShowLens(bool shown);
    // The wind rises and falls with the recorded fall's speed, as it did in the round.
    void ShapeWind();

    eng::Replay _replay;
    std::vector<eng::Ref<eng::Transform>> _targets;  // per track; null where the scene lacks it
    std::vector<std::pair<glm::vec3, glm::quat>> _saved;
    std::vector<eng::Ref<eng::SceneObject>> _hidden;     // the screens hidden while it plays
    std::vector<eng::Ref<eng::Component>> _stopped;      // the camera director
    std::vector<std::pair<int32_t, AudioCueKey>> _live;  // the fall's key, the replay's
    eng::Ref<SkinDict> _skin;
    std::optional<int> _savedSkin;
    eng::Ref<AudioManager> _audio;
    SoundEmitterVault::Emitters _windEmitters;  // kept, so shaping the wind allocates nothing
    eng::Ref<eng::SceneObject> _lens;  // the X-ray window's camera
    bool _lensWasShown = false;
    float _lensReach = 1.0f;  // how far before the lens its bone is
    float _savedTimeScale = 1.0f;
    float _savedFov = 60.0f;
    float _lastSpeed = 1.0f;
    float _windLevel = -1.0f;
    int _camera = -1;
    int _pelvis = -1;
    int _xray = -1;
    bool _recordedSounds = false;  // a replay written before its sounds were kept sounds only its cracks
    double _time = 0.0;
    bool _playing = false;
};
