#pragma once
// One pooled player of a clip: the audio source on its object, and the event it raises when it has
// finished (a one-off clip at its end, a faded-out track when the fade is over). The audio manager
// hands emitters out from the pool and takes them back on that event.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <glm/vec3.hpp>

#include <memory>

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng
class AudioConfigurationSO;

class SoundEmitter : public eng::Component {
public:
    // Raised with this emitter; listeners key their handler by themselves.
    eng::Event<SoundEmitter*> OnSoundFinishedPlaying;

    // Finds the audio source on its object and keeps it from starting by itself.
    void OnCreate() override;

    // Plays `clip` from its start with `settings`, at `position`; a one-off clip raises the finished
    // event once its length has passed in game time, at the end of that frame.
    void PlayAudioClip(std::shared_ptr<const eng::AudioClip> clip, const AudioConfigurationSO* settings,
                       bool hasToLoop, const glm::vec3& position);
    // Starts a looping track silent at `startTime` (when within the clip) and raises it to its
    // configured volume over `duration` seconds of real time.
    void FadeMusicIn(std::shared_ptr<const eng::AudioClip> musicClip, const AudioConfigurationSO* settings,
                     float duration, float startTime);
    // Takes the volume to silence over `duration` seconds of real time, then raises the finished
    // event; answers the playback time when the fade began.
    float FadeMusicOut(float duration);

    std::shared_ptr<const eng::AudioClip> GetClip() const;
    bool IsPlaying() const;
    bool IsLooping() const;
    bool IsPaused() const;
    void Pause();
    void Resume();
    // Silences it at once; no finished event.
    void Stop();
    // A looping clip plays on to its natural end, then the finished event is raised.
    void Finish();

    eng::AudioSource* Source() const { return _audioSource.Get(); }

    // A pooled emitter going idle drops its fades and waits.
    void OnDisable() override;

private:
    eng::Routine FinishedPlaying(double clipLength);
    void KillFades();

    eng::Ref<eng::AudioSource> _audioSource;
};
