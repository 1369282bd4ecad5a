/*
 * Turns a sound kind into a cue through _mapper, raises a play request on the effects channel and
 * hands the channel's key back to the caller. The two overloads taking a kind meet in Raise and
 * differ in configuration and position, while the cue overload skips the map. PlayOnShootSFX goes
 * straight to the local source.
 */
#include "game/audio/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Logger.h"
#include "engine/core/SceneObject.h"
#include "game/audio/AudioConfigurationSO.h"
#include "game/audio/AudioCueEventChannelSO.h"
#include "game/audio/AudioCueSO.h"
#include "game/progression/DataManager.h"

void SoundManager::OnCreate() {
    Singleton::OnCreate();
    // On an instance that is not the registered one _audioSource stays empty, so its
    // PlayOnShootSFX plays nothing.
    if (I() != this) return;
    _audioSource = Owner().GetComponent<eng::AudioSource>();
}

AudioCueKey SoundManager::PlaySFX(AudioCueSO* audioCueSO) {
    if (!_playSFXOn) return AudioCueKey::Invalid;
    return _playSFXOn->RaisePlayEvent(audioCueSO, _audioConfig, glm::vec3(0.0f));
}

AudioCueKey SoundManager::Raise(TypeSound typeSound, const AudioConfigurationSO* config,
                                const glm::vec3& position) {
    AudioCueSO* cue = nullptr;
    // The second test catches a kind that is in the map with no cue assigned.
    if (!_mapper.TryGetValue(typeSound, cue) || !cue) {
        eng::Logger::Warning("SoundManager: no cue for " + ToString(typeSound) + "; the request is dropped");
        return AudioCueKey::Invalid;
    }
    if (!_playSFXOn) return AudioCueKey::Invalid;
    return _playSFXOn->RaisePlayEvent(cue, config, position);
}

AudioCueKey SoundManager::PlaySFX(TypeSound typeSound) {
    return Raise(typeSound, _audioConfig, glm::vec3(0.0f));
}

AudioCueKey SoundManager::PlaySFX(TypeSound typeSound, const glm::vec3& position) {
    return Raise(typeSound, _audioConfig_3D, position);
}

void SoundManager::StopSFX(AudioCueKey key) {
    if (_playSFXOn) _playSFXOn->RaiseStopEvent(key);
}

void SoundManager::PlayOnShootSFX(TypeSound typeSound) {
    DataManager* data = DataManager::I();
    // With no DataManager the sound counts as switched off.
    if (!data || !data->SaveData().IsSound) return;
    AudioCueSO* cue = nullptr;
    if (!_mapper.TryGetValue(typeSound, cue) || !cue) return;
    auto clips = cue->GetClips();
    if (clips.empty() || !clips.front() || !_audioSource) return;
    _audioSource->PlayOneShot(clips.front());
}
