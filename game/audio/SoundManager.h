#pragma once
// Where the game asks for its sounds, by kind. A request goes out on the effects channel with the
// kind's cue and a playback configuration; whoever serves the channel (the audio manager) answers with
// the key of that one playing sound, which a caller keeps to stop a looping or long sound later.
// Requests never look at the saved settings: the mixer silences a group that is switched off. Only
// PlayOnShootSFX, which bypasses the channel, checks IsSound itself.
#include "engine/core/Ref.h"
#include "game/audio/AudioCueKey.h"
#include "game/audio/SoundDataDictionary.h"
#include "game/flow/GameTypes.h"
#include "game/flow/Singleton.h"

#include <glm/vec3.hpp>

namespace eng {
class AudioSource;
}
class AudioConfigurationSO;
class AudioCueEventChannelSO;
class AudioCueSO;

class SoundManager : public Singleton<SoundManager> {
public:
    // Authored.
    AudioCueEventChannelSO* _playSFXOn = nullptr;
    AudioConfigurationSO* _audioConfig = nullptr;     // flat effects
    AudioConfigurationSO* _audioConfig_3D = nullptr;  // effects placed in the world
    SoundDataDictionary _mapper;

    // Registers the single instance and finds the audio source on its object.
    void OnCreate() override;

    AudioCueKey PlaySFX(AudioCueSO* audioCueSO);
    // The kind's cue, flat. A kind with no cue is dropped with a warning and answered Invalid.
    AudioCueKey PlaySFX(TypeSound typeSound);
    // The kind's cue at a world position.
    AudioCueKey PlaySFX(TypeSound typeSound, const glm::vec3& position);
    // Stops the sound of `key`; a key that plays nothing (Invalid, finished, stopped) changes nothing.
    void StopSFX(AudioCueKey key);
    // With sound on, plays the first clip of the kind's cue once on this object's own source, over
    // whatever it already plays; no request and no key. With sound off nothing happens.
    void PlayOnShootSFX(TypeSound typeSound);

private:
    AudioCueKey Raise(TypeSound typeSound, const AudioConfigurationSO* config, const glm::vec3& position);

    eng::Ref<eng::AudioSource> _audioSource;
};
