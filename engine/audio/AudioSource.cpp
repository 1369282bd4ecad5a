/*
 * Playback controls of a sound source, each a short guard in front of the runtime's AudioSystem.
 * The source keeps only a voice index, -1 when it holds none: Play obtains one, and AudioSystem
 * clears it when the sound ends or another displaces it. A pause keeps the voice, so it can still
 * be displaced meanwhile.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"

#include <algorithm>

namespace eng {

void AudioSource::Play() {
    if (!clip || clip->Samples().empty()) return;
    AudioSystem& audio = Runtime::Require().GetAudio();
    int voice = audio.AcquireVoice(*this);
    if (voice < 0) return;
    _paused = false;
    audio.ApplyVoice(*this);
    audio.Device()->Play(voice, *clip, loop, 0.0);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot || oneShot->Samples().empty()) return;
    Runtime::Require().GetAudio().PlayOneShot(*this, std::move(oneShot), volumeScale);
}

void AudioSource::Stop() {
    // One-shots can outlast the source's own voice, so the index alone does not show that nothing
    // is left to stop.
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

// With distances 1 and 500, logarithmic rolloff gives 1/4 at distance 4 and levels off at 1/500,
// while linear reaches 0 at 500. Raising the limits first keeps clamp's bounds in order and the
// divisor above zero.
float AudioSource::DistanceGain(float distance) const {
    float low = std::max(minDistance, 1e-4f);
    float high = std::max(maxDistance, low);
    float d = std::clamp(distance, low, high);
    if (rolloffMode == AudioRolloffMode::Linear) return high > low ? 1.0f - (d - low) / (high - low) : 1.0f;
    return low / d;
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace eng
