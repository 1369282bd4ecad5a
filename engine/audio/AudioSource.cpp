/*
 * Plays a component's clip on a device voice borrowed from the runtime's AudioSystem, and passes
 * pausing, seeking and stopping on to that voice. A negative _voice means none is held; Pause,
 * UnPause and SetTime then do nothing, and Time answers zero.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"


namespace eng {

void AudioSource::Play() {
    // Asking for the samples makes them if nobody has, so a clip's first play may wait here.
    if (!clip || clip->Samples().empty()) return;
    AudioSystem& audio = Runtime::Require().GetAudio();
    int voice = audio.AcquireVoice(*this);
    if (voice < 0) return;
    _paused = false;
    // A loop starts somewhere in its wave, not at a silent start: it fades in.
    if (loop) audio.RampIn(*this);
    // Comes before the device starts the voice, so the settings are in place for the first
    // samples.
    audio.ApplyVoice(*this);
    audio.Device()->Play(voice, *clip, loop, 0.0);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot || oneShot->Samples().empty()) return;
    Runtime::Require().GetAudio().PlayOneShot(*this, std::move(oneShot), volumeScale);
}

void AudioSource::Stop() {
    // One-shots use voices of their own, so there may be something to end even without a main
    // voice.
    if (_voice < 0 && !_hasOneShots) return;
    Runtime::Require().GetAudio().ReleaseVoice(*this);
    _paused = false;
}

void AudioSource::Pause() {
    if (_voice < 0 || _paused) return;
    Runtime::Require().GetAudio().Device()->Pause(_voice);
    _paused = true;
}

void AudioSource::UnPause() {
    if (_voice < 0 || !_paused) return;
    Runtime::Require().GetAudio().Device()->Resume(_voice);
    _paused = false;
}

bool AudioSource::IsPlaying() const {
    return _voice >= 0 && !_paused && Runtime::Require().GetAudio().VoiceBusy(*this);
}

double AudioSource::Time() const {
    if (_voice < 0) return 0.0;
    return Runtime::Require().GetAudio().Device()->Time(_voice);
}

void AudioSource::SetTime(double seconds) {
    if (_voice < 0) return;
    Runtime::Require().GetAudio().Device()->SetTime(_voice, seconds);
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace eng
