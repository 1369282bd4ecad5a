/*
 * Turns requests raised on the sound channels into clips playing on pooled emitters, and brings
 * those emitters back afterwards. Effects are filed in the vault under the key that was answered,
 * and later stop, finish and fade requests find them by it. Music skips the vault: one handle
 * holds the current track's emitter, and a track fading out has already left that handle. An
 * emitter's finished event is the way home for both, so each path takes care over which listener
 * is attached, and detaches it before stopping and returning the emitter.
 */
#include "game/audio/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/audio/AudioCueEventChannelSO.h"
#include "game/audio/AudioCueSO.h"
#include "game/audio/SoundEmitter.h"
#include "game/audio/SoundEmitterPoolSO.h"
#include "game/progression/DataManager.h"
#include "game/support/BoolEventChannelSO.h"
#include "game/support/VoidEventChannelSO.h"

#include <algorithm>
#include <cmath>
#include <random>

void AudioManager::OnCreate() {
    // Takes and spreads differ from seed to seed, and repeat with it, without the game's generator.
    AudioClipsGroup::Reseed(eng::Runtime::Require().Options().seed);
    if (!_pool) return;
    // The pool is an asset of its own and may arrive already filled, so it is prewarmed only if
    // that has not happened yet.
    if (!_pool->HasBeenPrewarmed()) _pool->Prewarm(_initialSize);
    _pool->SetParent(&GetTransform());
}

// Each listener is registered under `this`, the owner OnDisable removes it by; a listener added
// here needs its removal there. The effects channel gets no pause or resume listener and the music
// channel no finish or fade listener, so this manager does not serve those requests.
void AudioManager::OnEnable() {
    if (AudioCueEventChannelSO* sfx = _SFXEventChannel) {
        sfx->OnAudioCuePlayRequested.Add(
            this, [this](AudioCueSO* cue, const AudioConfigurationSO* settings, glm::vec3 position) {
                return PlayAudioCue(cue, settings, position);
            });
        sfx->OnAudioCueStopRequested.Add(this, [this](AudioCueKey key) { return StopAudioCue(key); });
        sfx->OnAudioCueFinishRequested.Add(this, [this](AudioCueKey key) { return FinishAudioCue(key); });
        sfx->OnAudioCueFadeRequested.Add(
            this, [this](AudioCueKey key, float seconds) { return FadeOutAudioCue(key, seconds); });
    }
    if (AudioCueEventChannelSO* music = _musicEventChannel) {
        music->OnAudioCuePlayRequested.Add(
            this, [this](AudioCueSO* cue, const AudioConfigurationSO* settings, glm::vec3 position) {
                return PlayMusicTrack(cue, settings, position);
            });
        music->OnAudioCueStopRequested.Add(this, [this](AudioCueKey key) { return StopMusic(key); });
        music->OnAudioCuePauseRequested.Add(this, [this](AudioCueKey key) { return PauseMusic(key); });
        music->OnAudioCueResumeRequested.Add(this, [this](AudioCueKey key) { return ResumeMusic(key); });
    }
    if (_soundSettingEventChannel)
        _soundSettingEventChannel->OnEventRaised.Add(this, [this](bool on) { SettingSound(on); });
    if (_musicSettingEventChannel)
        _musicSettingEventChannel->OnEventRaised.Add(this, [this](bool on) { SettingMusic(on); });
    for (VoidEventChannelSO* channel : _stopEffectsOn)
        if (channel) channel->OnEventRaised.Add(this, [this] { StopAllAudioCues(); });
}

// Without a data manager both groups keep the levels the mixer already has.
void AudioManager::OnStart() {
    DataManager* data = DataManager::I();
    if (!data) return;
    SettingMusic(data->SaveData().IsMusic);
    SettingSound(data->SaveData().IsSound);
}

// Only the channel listeners go. Sounds already playing keep their vault entries and their
// finished listeners, so they still come back to the pool at their end.
void AudioManager::OnDisable() {
    if (AudioCueEventChannelSO* sfx = _SFXEventChannel) {
        sfx->OnAudioCuePlayRequested.Remove(this);
        sfx->OnAudioCueStopRequested.Remove(this);
        sfx->OnAudioCueFinishRequested.Remove(this);
        sfx->OnAudioCueFadeRequested.Remove(this);
    }
    if (AudioCueEventChannelSO* music = _musicEventChannel) {
        music->OnAudioCuePlayRequested.Remove(this);
        music->OnAudioCueStopRequested.Remove(this);
        music->OnAudioCuePauseRequested.Remove(this);
        music->OnAudioCueResumeRequested.Remove(this);
    }
    if (_soundSettingEventChannel) _soundSettingEventChannel->OnEventRaised.Remove(this);
    if (_musicSettingEventChannel) _musicSettingEventChannel->OnEventRaised.Remove(this);
    for (VoidEventChannelSO* channel : _stopEffectsOn)
        if (channel) channel->OnEventRaised.Remove(this);
}

// Draws one clip per group and gives each its own emitter. A group without a clip or an emitter is
// skipped and the others still play, so the answered key may cover fewer emitters than the cue has
// groups.
AudioCueKey AudioManager::PlayAudioCue(AudioCueSO* audioCue, const AudioConfigurationSO* settings,
                                       const glm::vec3& position) {
    if (!audioCue) {
        eng::Logger::Warning("AudioManager: a play request came without a cue");
        return AudioCueKey::Invalid;
    }
    SoundEmitterVault::Emitters emitters;
    auto clips = audioCue->GetClips();
    // The index counts groups, not emitters: with clips A, none, C two emitters play, and C still
    // takes its pan from group 2.
    for (size_t group = 0; group < clips.size(); ++group) {
        const auto& clip = clips[group];
        if (!clip) {
            eng::Logger::Warning("AudioManager: cue " + audioCue->Name() + " has a group with no clips");
            continue;
        }
        eng::Ref<SoundEmitter> emitter = _pool ? _pool->Request() : eng::Ref<SoundEmitter>();
        if (!emitter) continue;
        emitter->PlayAudioClip(clip, settings, audioCue->looping, position);
        // Vary multiplies the pitch it finds on the source, so it has to come after PlayAudioClip
        // has received the settings.
        Vary(*emitter, *audioCue);
        // The group's pan is added to what the source already has: 0.8 plus 0.5 would be 1.3 and
        // is held at 1.
        if (eng::AudioSource* source = emitter->Source(); source && group < audioCue->_audioClipGroups.size())
            source->panStereo = std::clamp(source->panStereo + audioCue->_audioClipGroups[group].pan, -1.0f, 1.0f);
        // A looping cue gets no listener here, as it has no end of its own; FinishAudioCue or
        // FadeOutAudioCue adds one when its end is asked for.
        if (!audioCue->looping)
            emitter->OnSoundFinishedPlaying.Add(
                this, [this](SoundEmitter* e) { OnSoundEmitterFinishedPlaying(e); });
        emitters.push_back(emitter);
    }
    // Every request counts a key, so serial numbers follow the requests; only keys with emitters are filed.
    if (emitters.empty()) return _soundEmitterVault.GetKey(audioCue);
    return _soundEmitterVault.Add(audioCue, std::move(emitters));
}

bool AudioManager::StopAudioCue(AudioCueKey audioCueKey) {
    SoundEmitterVault::Emitters emitters;
    if (!_soundEmitterVault.Get(audioCueKey, emitters)) return false;
    for (const eng::Ref<SoundEmitter>& emitter : emitters) StopAndCleanEmitter(emitter.Get());
    _soundEmitterVault.Remove(audioCueKey);
    return true;
}

bool AudioManager::IsPlaying(AudioCueKey audioCueKey) const {
    SoundEmitterVault::Emitters emitters;
    if (!_soundEmitterVault.Get(audioCueKey, emitters)) return false;
    for (const eng::Ref<SoundEmitter>& emitter : emitters)
        if (emitter && emitter->IsPlaying()) return true;
    return false;
}

// True means the key was found, even if none of its emitters was looping. The key stays filed
// until the emitters report their end.
bool AudioManager::FinishAudioCue(AudioCueKey audioCueKey) {
    SoundEmitterVault::Emitters emitters;
    if (!_soundEmitterVault.Get(audioCueKey, emitters)) {
        eng::Logger::Warning("Finishing an AudioCue was requested, but the AudioCue was not found.");
        return false;
    }
    for (const eng::Ref<SoundEmitter>& ref : emitters) {
        SoundEmitter* emitter = ref.Get();
        // A one-off clip already comes back at its end: it gets no second listener.
        if (!emitter || !emitter->IsLooping()) continue;
        emitter->Finish();
        emitter->OnSoundFinishedPlaying.Add(this,
                                            [this](SoundEmitter* e) { OnSoundEmitterFinishedPlaying(e); });
    }
    return true;
}

// The index moves only past entries that are kept, because RemoveAt shrinks the vault under it.
// With three keys, one of them kept, there are two removals and one step, and the loop ends with
// index and count both at 1. A looping cue is stopped even if it outlives the round, since it
// would never end by itself.
void AudioManager::StopAllAudioCues() {
    SoundEmitterVault::Emitters emitters;
    size_t index = 0;
    while (index < _soundEmitterVault.Count()) {
        const AudioCueSO* cue = _soundEmitterVault.KeyAt(index).AudioCue;
        // A one-off sound of the screens (the fanfare under NEXT) is not part of the round: it ends
        // by itself and comes back then.
        if (cue && cue->outlivesRound && !cue->looping) {
            ++index;
            continue;
        }
        _soundEmitterVault.GetAt(index, emitters);
        for (const eng::Ref<SoundEmitter>& emitter : emitters) StopAndCleanEmitter(emitter.Get());
        _soundEmitterVault.RemoveAt(static_cast<int>(index));
    }
}

// The key stays in the vault while the fade runs, so StopAudioCue can still cut it short.
bool AudioManager::FadeOutAudioCue(AudioCueKey audioCueKey, float seconds) {
    SoundEmitterVault::Emitters emitters;
    if (!_soundEmitterVault.Get(audioCueKey, emitters)) return false;
    for (const eng::Ref<SoundEmitter>& ref : emitters) {
        SoundEmitter* emitter = ref.Get();
        if (!emitter) continue;
        // One-off emitters already carry a listener and looping ones may not. Removing until
        // nothing is left, then adding one, gives both kinds exactly one.
        while (emitter->OnSoundFinishedPlaying.Remove(this)) {
        }
        emitter->FadeMusicOut(seconds);
        emitter->OnSoundFinishedPlaying.Add(this, [this](SoundEmitter* e) { OnSoundEmitterFinishedPlaying(e); });
    }
    return true;
}

// With a pitch spread of 2 semitones and a draw of 0.5, the pitch is multiplied by 2^(1/12), one
// semitone up. Both draws are made even if one spread is zero, and none if both are; the generator
// is shared with the clip groups, so a changed number of draws shifts what they get afterwards.
void AudioManager::Vary(SoundEmitter& emitter, const AudioCueSO& cue) {
    eng::AudioSource* source = emitter.Source();
    if (!source || (cue.pitchSpread <= 0.0f && cue.highsSpread <= 0.0f)) return;
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::minstd_rand& generator = AudioClipsGroup::Generator();
    source->pitch *= std::exp2(cue.pitchSpread * unit(generator) / 12.0f);
    // The draw is moved from -1..1 to 0..1, so highs are only ever taken away: a spread of 0.4
    // gives 1.0 at a draw of -1, 0.7 at 0.5 and 0.6 at 1.
    source->highs = std::clamp(1.0f - cue.highsSpread * 0.5f * (1.0f + unit(generator)), 0.0f, 1.0f);
}

// Detaching first keeps Stop from leading back into OnSoundEmitterFinishedPlaying. The vault is
// not touched here; callers drop the entry themselves.
void AudioManager::StopAndCleanEmitter(SoundEmitter* soundEmitter) {
    if (!soundEmitter) return;
    while (soundEmitter->OnSoundFinishedPlaying.Remove(this)) {
    }
    soundEmitter->Stop();
    ReturnToPool(soundEmitter);
}

// The emitter leaves the vault before it reaches the pool. Otherwise its old key could still stop
// or fade it after it was handed out for another sound.
void AudioManager::OnSoundEmitterFinishedPlaying(SoundEmitter* soundEmitter) {
    _soundEmitterVault.Forget(soundEmitter);
    StopAndCleanEmitter(soundEmitter);
}

void AudioManager::ReturnToPool(SoundEmitter* emitter) {
    // An idle emitter is already in the pool: a second return would hand it out twice.
    if (!emitter || !_pool || !emitter->Owner().ActiveSelf()) return;
    _pool->Return(eng::Ref<SoundEmitter>(emitter));
}

AudioCueKey AudioManager::PlayMusicTrack(AudioCueSO* audioCue, const AudioConfigurationSO* configuration,
                                         const glm::vec3&) {
    if (!audioCue) return AudioCueKey::Invalid;
    float startTime = 0.0f;
    SoundEmitter* playing = _musicSoundEmitter.Get();
    if (playing && playing->IsPlaying()) {
        auto clips = audioCue->GetClips();
        if (!clips.empty() && clips.front() == playing->GetClip()) return AudioCueKey::Invalid;
        // Another track: the old one fades out on its own emitter, the new one comes in where it was.
        startTime = playing->FadeMusicOut(kTrackSwitchFadeOut);
        // Letting go of the handle makes the next step request a second emitter, so the two tracks
        // overlap. The old one keeps its StopMusicEmitter listener, which returns it when its fade
        // ends.
        _musicSoundEmitter = nullptr;
    }
    if (!_musicSoundEmitter) {
        if (!_pool) return AudioCueKey::Invalid;
        _musicSoundEmitter = _pool->Request();
    }
    SoundEmitter* emitter = _musicSoundEmitter.Get();
    if (!emitter) return AudioCueKey::Invalid;
    auto clips = audioCue->GetClips();
    if (clips.empty() || !clips.front()) return AudioCueKey::Invalid;
    // An emitter still held from before may carry an earlier listener; clearing it leaves just the
    // one added below.
    while (emitter->OnSoundFinishedPlaying.Remove(this)) {
    }
    emitter->FadeMusicIn(clips.front(), configuration, kMusicFadeIn, startTime);
    emitter->OnSoundFinishedPlaying.Add(this, [this](SoundEmitter* e) { StopMusicEmitter(e); });
    return AudioCueKey::Invalid;
}

// Once the handle is cleared, a second stop during the ramp answers false, and pause and resume no
// longer reach the fading track.
bool AudioManager::StopMusic(AudioCueKey) {
    SoundEmitter* emitter = _musicSoundEmitter.Get();
    if (!emitter || !emitter->IsPlaying()) return false;
    // A fade rather than a cut, so the round does not start on a click; the emitter goes back to
    // the pool when the fade ends, and the next track takes a fresh one.
    emitter->FadeMusicOut(kMusicFadeOut);
    _musicSoundEmitter = nullptr;
    return true;
}

// The handle is kept, so ResumeMusic finds the same emitter.
bool AudioManager::PauseMusic(AudioCueKey) {
    eng::Logger::Info("PauseMusic");
    SoundEmitter* emitter = _musicSoundEmitter.Get();
    if (!emitter) return false;
    emitter->Pause();
    return true;
}

bool AudioManager::ResumeMusic(AudioCueKey) {
    eng::Logger::Info("ResumeMusic");
    SoundEmitter* emitter = _musicSoundEmitter.Get();
    if (!emitter) return false;
    emitter->Resume();
    return true;
}

void AudioManager::StopMusicEmitter(SoundEmitter* musicEmitter) {
    if (!musicEmitter) return;
    while (musicEmitter->OnSoundFinishedPlaying.Remove(this)) {
    }
    musicEmitter->Stop();
    // After a track switch the old emitter ends while the handle already names the new one;
    // clearing it unchecked would lose the track now playing.
    if (_musicSoundEmitter.Get() == musicEmitter) _musicSoundEmitter = nullptr;
    ReturnToPool(musicEmitter);
}

void AudioManager::SettingSound(bool isOn) { SetGroupVolume("SFXVolume", isOn ? _sfxVolume : 0.0f); }

void AudioManager::SettingMusic(bool isOn) { SetGroupVolume("MusicVolume", isOn ? _musicVolume : 0.0f); }

// Looked up on first use and kept from then on; an authored mixer takes precedence.
eng::AudioMixer* AudioManager::Mixer() {
    if (!audioMixer) audioMixer = &eng::Runtime::Require().GetAudio().Mixer();
    return audioMixer;
}

void AudioManager::SetGroupVolume(const std::string& parameterName, float normalizedVolume) {
    if (!Mixer()->SetFloat(parameterName, NormalizedToMixerValue(normalizedVolume)))
        eng::Logger::Error("The AudioMixer parameter was not found");
}

// A missing parameter answers 0, the same value as a group at -80 dB; only the log tells them
// apart.
float AudioManager::GetGroupVolume(const std::string& parameterName) {
    float decibels = 0.0f;
    if (!Mixer()->GetFloat(parameterName, decibels)) {
        eng::Logger::Error("The AudioMixer parameter was not found");
        return 0.0f;
    }
    return MixerValueToNormalized(decibels);
}

// Linear in decibels, not in amplitude: 0.75 gives -20 dB and 0.5 gives -40 dB. Nothing is
// clamped, so a value above 1 amplifies.
float AudioManager::NormalizedToMixerValue(float normalizedValue) { return (normalizedValue - 1.0f) * 80.0f; }

// The exact inverse: -20 dB gives back 0.75.
float AudioManager::MixerValueToNormalized(float mixerValue) { return mixerValue / 80.0f + 1.0f; }

// Covers effects only, as music is never filed in the vault; MusicEmitter gives the current
// track's emitter.
bool AudioManager::GetEmitters(AudioCueKey key, SoundEmitterVault::Emitters& emitters) const {
    return _soundEmitterVault.Get(key, emitters);
}
