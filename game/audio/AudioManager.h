#pragma once
// Serves the sound requests: plays each requested cue on emitters from the pool (one per clip group),
// files them in the vault under the key it answers with, and takes them back when they finish or are
// stopped. One looping music track at a time, faded in and out. The saved sound and music settings,
// and the toggles' announcements of them, set the SFX and Music groups of the mixer: a setting off
// is -80 dB, silence, while requests and keys go on as usual.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/audio/AudioCueKey.h"
#include "game/audio/SoundEmitterVault.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace eng {
class AudioMixer;
}
class AudioConfigurationSO;
class AudioCueEventChannelSO;
class AudioCueSO;
class BoolEventChannelSO;
class SoundEmitter;
class SoundEmitterPoolSO;
class VoidEventChannelSO;

class AudioManager : public eng::Component {
public:
    static constexpr float kMusicFadeIn = 1.0f;
    // Stopping the music is a quick ramp, not a fade: the round's own sounds take over at once.
    static constexpr float kMusicFadeOut = 0.05f;
    static constexpr float kTrackSwitchFadeOut = 2.0f;

    // Authored.
    SoundEmitterPoolSO* _pool = nullptr;
    int _initialSize = 10;
    AudioCueEventChannelSO* _SFXEventChannel = nullptr;
    AudioCueEventChannelSO* _musicEventChannel = nullptr;
    BoolEventChannelSO* _soundSettingEventChannel = nullptr;
    BoolEventChannelSO* _musicSettingEventChannel = nullptr;
    // The runtime's mixer when left unset.
    eng::AudioMixer* audioMixer = nullptr;
    float _masterVolume = 1.0f;
    float _musicVolume = 1.0f;
    float _sfxVolume = 1.0f;
    // Channels that end a round at once (the reloads): every effect still sounding stops with them,
    // kept keys or not, so nothing of a round is heard in the next. The music plays on.
    std::vector<VoidEventChannelSO*> _stopEffectsOn;

    // Prewarms the pool under this object.
    void OnCreate() override;
    // Listens on the channels.
    void OnEnable() override;
    // Sets the groups from the saved settings.
    void OnStart() override;
    // Stops listening.
    void OnDisable() override;

    AudioCueKey PlayAudioCue(AudioCueSO* audioCue, const AudioConfigurationSO* settings,
                             const glm::vec3& position);
    bool StopAudioCue(AudioCueKey audioCueKey);
    // Whether any emitter of the key still sounds.
    bool IsPlaying(AudioCueKey audioCueKey) const;
    // Lets a looping cue play to the end of its clips, then takes its emitters back.
    bool FinishAudioCue(AudioCueKey audioCueKey);
    // Fades every emitter of the key to silence over `seconds` of real time, then takes them back.
    bool FadeOutAudioCue(AudioCueKey audioCueKey, float seconds);
    // Stops every effect of every key, but lets a screen's one-off sound (a cue that outlives the
    // round) play to its end.
    void StopAllAudioCues();

    // Always answers Invalid; a track that already plays is left as it is.
    AudioCueKey PlayMusicTrack(AudioCueSO* audioCue, const AudioConfigurationSO* configuration,
                               const glm::vec3& position);
    // The key is not looked at: whatever music plays fades out.
    bool StopMusic(AudioCueKey key);
    bool PauseMusic(AudioCueKey key);
    bool ResumeMusic(AudioCueKey key);

    void SettingSound(bool isOn);
    void SettingMusic(bool isOn);

    void SetGroupVolume(const std::string& parameterName, float normalizedVolume);
    float GetGroupVolume(const std::string& parameterName);
    // (normalised - 1) × 80 dB: 1 is 0 dB, 0 is -80 dB (silence).
    static float NormalizedToMixerValue(float normalizedValue);
    static float MixerValueToNormalized(float mixerValue);

    // The emitters playing under `key`, for a caller that shapes its own sound while it plays.
    bool GetEmitters(AudioCueKey key, SoundEmitterVault::Emitters& emitters) const;
    SoundEmitter* MusicEmitter() const { return _musicSoundEmitter.Get(); }
    // Keys whose emitters still play or wait to be taken back.
    size_t KeysInUse() const { return _soundEmitterVault.Count(); }

private:
    // The cue's spread of pitch and highs on a fresh play.
    static void Vary(SoundEmitter& emitter, const AudioCueSO& cue);
    void StopAndCleanEmitter(SoundEmitter* soundEmitter);
    void OnSoundEmitterFinishedPlaying(SoundEmitter* soundEmitter);
    void StopMusicEmitter(SoundEmitter* musicEmitter);
    void ReturnToPool(SoundEmitter* emitter);
    eng::AudioMixer* Mixer();

    SoundEmitterVault _soundEmitterVault;
    eng::Ref<SoundEmitter> _musicSoundEmitter;
};
