/*
 * Drives one audio source through plays, fades and endings, and reports an ending through
 * OnSoundFinishedPlaying. A one-off clip ends by a routine that waits out its length, a faded
 * track by its tween's completion, and a looping clip runs on until Finish, FadeMusicOut, Stop or
 * a new play. Both kinds of start go through PlayAudioClip, which clears what the previous sound
 * left running.
 */
#include "game/audio/SoundEmitter.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Tweens.h"
#include "game/audio/AudioConfigurationSO.h"

void SoundEmitter::OnCreate() {
    _audioSource = Owner().GetComponent<eng::AudioSource>();
    if (!_audioSource) _audioSource = Owner().AddComponent<eng::AudioSource>();
}

void SoundEmitter::PlayAudioClip(std::shared_ptr<const eng::AudioClip> clip,
                                 const AudioConfigurationSO* settings, bool hasToLoop,
                                 const glm::vec3& position) {
    eng::AudioSource* source = _audioSource.Get();
    if (!source) return;
    // A fade left running would keep writing the volume, and a waiting FinishedPlaying would raise
    // the finished event in the middle of the new clip.
    KillFades();
    StopAllRoutines();
    source->Stop();
    source->clip = std::move(clip);
    if (settings) settings->ApplyTo(*source);
    GetTransform().SetPosition(position);
    // Set after ApplyTo, so hasToLoop has the last word.
    source->loop = hasToLoop;
    source->Play();
    if (!hasToLoop && source->clip) StartRoutine(FinishedPlaying(source->clip->Length()));
}

eng::Routine SoundEmitter::FinishedPlaying(double clipLength) {
    // Game time: slow motion holds the emitter a little longer than the sound lasts, never shorter.
    co_await eng::WaitForSeconds(static_cast<float>(clipLength));
    co_await eng::WaitForEndOfFrame();
    OnSoundFinishedPlaying.Invoke(this);
}

void SoundEmitter::FadeMusicIn(std::shared_ptr<const eng::AudioClip> musicClip,
                               const AudioConfigurationSO* settings, float duration, float startTime) {
    PlayAudioClip(musicClip, settings, true, glm::vec3(0.0f));
    eng::AudioSource* source = _audioSource.Get();
    if (!source || !musicClip) return;
    // The volume left by PlayAudioClip is the fade's goal and must be read before it is zeroed: at
    // 0.8 the tween runs from 0 to 0.8.
    float volume = source->volume;
    source->volume = 0.0f;
    // A start time past the end is ignored: 75 on a 60 second clip plays from the beginning.
    if (startTime > 0.0f && startTime <= musicClip->Length()) source->SetTime(startTime);
    eng::Ref<eng::AudioSource> target(source);
    // Sound plays in real time, so its fades do too.
    eng::Tweens::Value(0.0f, volume, duration,
                       [target](const float& v) {
                           if (target) target->volume = v;
                       })
        .SetEase(eng::Ease::Linear)
        .SetUpdate(true)
        .SetTarget(this);
}

float SoundEmitter::FadeMusicOut(float duration) {
    eng::AudioSource* source = _audioSource.Get();
    float time = source ? static_cast<float>(source->Time()) : 0.0f;
    // Must come before the new tween, which has the same target and would be killed with the old
    // ones.
    KillFades();
    eng::Ref<eng::AudioSource> target(source);
    eng::Ref<SoundEmitter> self(this);
    // With no source the tween runs from 0 to 0, and its completion still raises the finished
    // event.
    eng::Tweens::Value(source ? source->volume : 0.0f, 0.0f, duration,
                       [target](const float& v) {
                           if (target) target->volume = v;
                       })
        .SetEase(eng::Ease::Linear)
        .SetUpdate(true)
        .SetTarget(this)
        .OnComplete([self] {
            if (self) self->OnSoundFinishedPlaying.Invoke(self.Get());
        });
    return time;
}

std::shared_ptr<const eng::AudioClip> SoundEmitter::GetClip() const {
    return _audioSource ? _audioSource->clip : nullptr;
}

bool SoundEmitter::IsPlaying() const { return _audioSource && _audioSource->IsPlaying(); }

bool SoundEmitter::IsLooping() const { return _audioSource && _audioSource->loop; }

bool SoundEmitter::IsPaused() const { return _audioSource && _audioSource->IsPaused(); }

void SoundEmitter::Pause() {
    if (_audioSource) _audioSource->Pause();
}

void SoundEmitter::Resume() {
    if (_audioSource) _audioSource->UnPause();
}

void SoundEmitter::Stop() {
    if (_audioSource) _audioSource->Stop();
}

void SoundEmitter::Finish() {
    eng::AudioSource* source = _audioSource.Get();
    // A one-off clip already has its wait from PlayAudioClip; a second one would raise the event
    // twice.
    if (!source || !source->loop || !source->clip) return;
    source->loop = false;
    // Waits only for the rest of the current pass: 7 seconds into a 10 second clip leaves 3.
    StartRoutine(FinishedPlaying(source->clip->Length() - source->Time()));
}

// Both fades name this emitter as their target, which lets one call reach either.
void SoundEmitter::KillFades() { eng::Tweens::Kill(this); }

void SoundEmitter::OnDisable() { KillFades(); }
