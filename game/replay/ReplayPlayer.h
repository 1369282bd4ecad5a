#pragma once
// Plays a recorded fall back in the scene it was recorded in: every tracked body and the camera
// take their recorded poses, frame by frame, at the chosen speed, with the breaks' cracks at their
// moments. The game stands still meanwhile (its clock stopped, its screens
// hidden), and everything is put back as it was when the replay ends or is left.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/replay/Replay.h"

#include <functional>
#include <vector>

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng

class ReplayPlayer : public eng::Component {
public:
    enum class View { Fall, Wide };

    float speed = 1.0f;  // 0.25, 0.5, 1 or 2; 0 pauses
    View view = View::Fall;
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

    // Advances the replay with the frame's real time and poses the scene.
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    void Pose();
    void FireEvents(double from, double to);

    eng::Replay _replay;
    std::vector<eng::Ref<eng::Transform>> _targets;  // per track; null where the scene lacks it
    std::vector<std::pair<glm::vec3, glm::quat>> _saved;
    std::vector<eng::Ref<eng::SceneObject>> _hidden;     // the screens hidden while it plays
    std::vector<eng::Ref<eng::Component>> _stopped;      // the camera director
    float _savedTimeScale = 1.0f;
    float _savedFov = 60.0f;
    int _camera = -1;
    int _pelvis = -1;
    double _time = 0.0;
    bool _playing = false;
};
