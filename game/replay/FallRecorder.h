#pragma once
// Records every fall from the jump to its end: the world pose of every body in the level (the
// player's bones, the opponents', the props that move) and of the main and X-ray cameras, every
// other fixed step; the breaks with their rating words, every sound the fall played (with its
// fade or stop) and the X-ray close-ups. The last finished fall stays available for a replay and
// for the clip.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/replay/Replay.h"
#include "game/audio/AudioCueKey.h"
#include "game/flow/GameTypes.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace eng {
class Transform;
}
class AudioConfigurationSO;
class AudioCueEventChannelSO;
class AudioCueSO;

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
    // The fall being recorded.
    const eng::Replay& Current() const { return _current; }

private:
    void Start();
    void Stop();
    void Sample();
    void Break(TypeBone bone, const std::string& text, const glm::vec3& at, int32_t coins);
    void Listen(bool on);
    // Whether the X-ray window is up, noted as it opens and closes.
    void WatchXRay();
    // The notes as the replay's events, named now that the fall is over.
    void WriteNotes();

    // A sound or an X-ray moment as it happened: plain values, so noting one allocates nothing.
    struct Note {
        enum class Kind { Play, Fade, Stop, XRayOn, XRayOff } kind = Kind::Play;
        double time = 0.0;
        const AudioCueSO* cue = nullptr;
        const AudioConfigurationSO* config = nullptr;
        glm::vec3 at{0.0f};
        int32_t key = -1;
        float seconds = 0.0f;
    };
    void Add(const Note& note);

    bool _recording = false;
    int _step = 0;
    double _startUnscaled = 0.0;
    double _startGame = 0.0;
    std::vector<eng::Ref<eng::Transform>> _bodies;  // one per track, the cameras' last
    std::vector<Note> _notes;
    AudioCueEventChannelSO* _channel = nullptr;  // the sound effects' channel, while listening
    bool _xray = false;
    eng::Replay _current;
    eng::Replay _last;
};
