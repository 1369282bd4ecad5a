#pragma once
// Records every fall from the jump to its end: the world pose of every body in the level (the
// player's bones, the opponents', the props that move) and of the main and X-ray cameras, every
// other fixed step, and the breaks with their rating words. The last finished fall stays
// available for a replay and for the clip.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/replay/Replay.h"
#include "game/flow/GameTypes.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace eng {
class Transform;
}

class FallRecorder : public eng::Component {
public:
    // The longest fall kept whole; a longer one keeps its first part (every run ends sooner).
    static constexpr double kMaxSeconds = 120.0;
    static constexpr int kStepsPerSample = 2;

    // Listens for the jump, the breaks and the round's end.
    void OnEnable() override;
    void OnDisable() override;
    // Takes a sample every kStepsPerSample steps while a fall runs.
    void OnFixedUpdate() override;

    bool Recording() const { return _recording; }
    // The last fall that ended; empty (no samples) before the first one.
    const eng::Replay& LastFall() const { return _last; }

private:
    void Start();
    void Stop();
    void Sample();
    void Break(TypeBone bone, const std::string& text, const glm::vec3& at, int32_t coins);

    bool _recording = false;
    int _step = 0;
    double _startUnscaled = 0.0;
    double _startGame = 0.0;
    std::vector<eng::Ref<eng::Transform>> _bodies;  // one per track, the cameras' last
    eng::Replay _current;
    eng::Replay _last;
};
