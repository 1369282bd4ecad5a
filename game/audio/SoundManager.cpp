/*
 * Turns a request for a kind of sound into a play event on the effects channel and hands the
 * channel's key back to the caller, who needs it to stop or fade that sound. Requests by kind meet
 * in Raise, which looks up the cue; requests that already hold a cue go straight to the channel.
 * PlayOnShootSFX instead plays on this object's own source. A request that can't be served answers
 * Invalid.
 */
#include "game/audio/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Logger.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/audio/AudioConfigurationSO.h"
#include "game/audio/AudioCueEventChannelSO.h"
#include "game/audio/AudioCueSO.h"
#include "game/progression/DataManager.h"

#include <algorithm>

void SoundManager::OnCreate() {
    Singleton::OnCreate();
    // An instance that is not the registered one leaves here, before it looks for a source.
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

AudioCueKey SoundManager::PlayOpponentSFX(TypeSound typeSound, const glm::vec3& position) {
    return Raise(typeSound, _audioConfig_Opponent ? _audioConfig_Opponent : _audioConfig_3D, position);
}

// Goes by the enum's number: values 0 to 2 give the heavy crack, 3 and up the light one.
TypeSound SoundManager::BreakSound(TypeBone typeBone) {
    return static_cast<int>(typeBone) > 2 ? TypeSound::SFX_Break_Bone_HandLeg : TypeSound::SFX_Break_Bone_Other;
}

// With a cap of 2 and 0.45 s, breaks at 10.0 and 10.2 play, one at 10.3 is dropped, and one at
// 10.5 plays because the first is then 0.5 s old. The times are real time, so slow motion doesn't
// hold a place longer.
AudioCueKey SoundManager::PlayOpponentBreak(TypeBone typeBone, const glm::vec3& position) {
    double now = eng::Time::unscaledTime();
    std::erase_if(_opponentBreaks, [&](double start) { return now - start >= _opponentBreakSeconds; });
    // Six opponents landing together would bury the player's own crack.
    if (static_cast<int>(_opponentBreaks.size()) >= _opponentBreakCap) return AudioCueKey::Invalid;
    _opponentBreaks.push_back(now);
    return PlayOpponentSFX(BreakSound(typeBone), position);
}

AudioCueKey SoundManager::PlayLanding() { return _landing ? PlaySFX(_landing) : AudioCueKey::Invalid; }

AudioCueKey SoundManager::PlayAmbience(const std::string& groupName) {
    AudioCueSO* bed = _defaultAmbience;
    // The search doesn't stop at a match, so the last listed word found in the name wins; if its
    // cue is null there is no bed at all, not the default one.
    for (const auto& [word, cue] : _ambience)
        if (!word.empty() && groupName.find(word) != std::string::npos) bed = cue;
    return bed ? PlaySFX(bed) : AudioCueKey::Invalid;
}

void SoundManager::FadeOutSFX(AudioCueKey key, float seconds) {
    if (_playSFXOn && key != AudioCueKey::Invalid) _playSFXOn->RaiseFadeEvent(key, seconds);
}

void SoundManager::StopSFX(AudioCueKey key) {
    if (_playSFXOn) _playSFXOn->RaiseStopEvent(key);
}

void SoundManager::PlayOnShootSFX(TypeSound typeSound) {
    DataManager* data = DataManager::I();
    if (!data || !data->SaveData().IsSound) return;
    AudioCueSO* cue = nullptr;
    if (!_mapper.TryGetValue(typeSound, cue) || !cue) return;
    auto clips = cue->GetClips();
    if (clips.empty() || !clips.front() || !_audioSource) return;
    _audioSource->PlayOneShot(clips.front());
}
