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

#include <string>
#include <utility>
#include <vector>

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
    AudioConfigurationSO* _audioConfig_Opponent = nullptr;  // placed and quieter: the opponents
    AudioCueSO* _landing = nullptr;                         // thud, dust and the body settling
    // Ambient beds by a word of the level group's name ("City"), and the bed of any other group.
    std::vector<std::pair<std::string, AudioCueSO*>> _ambience;
    AudioCueSO* _defaultAmbience = nullptr;
    // At most this many opponents' breaks sound at once; the rest are dropped.
    int _opponentBreakCap = 2;
    float _opponentBreakSeconds = 0.45f;  // how long one of them sounds

    // Registers the single instance and finds the audio source on its object.
    void OnCreate() override;

    AudioCueKey PlaySFX(AudioCueSO* audioCueSO);
    // The kind's cue, flat. A kind with no cue is dropped with a warning and answered Invalid.
    AudioCueKey PlaySFX(TypeSound typeSound);
    // The kind's cue at a world position.
    AudioCueKey PlaySFX(TypeSound typeSound, const glm::vec3& position);
    // An opponent's sound, placed where it is and quieter than the player's.
    AudioCueKey PlayOpponentSFX(TypeSound typeSound, const glm::vec3& position);
    // An opponent's bone breaking at `position`: the crack of its kind, within the cap.
    AudioCueKey PlayOpponentBreak(TypeBone typeBone, const glm::vec3& position);
    // The landing of the player's body.
    AudioCueKey PlayLanding();
    // The bed of the level group `groupName` (its sprite name, say "LevelGroup_City"), looping.
    AudioCueKey PlayAmbience(const std::string& groupName);
    // The kind of crack a bone makes: limbs light, the skull, ribs and pelvis heavy.
    static TypeSound BreakSound(TypeBone typeBone);
    // Fades the sound of `key` out over `seconds`, then ends it.
    void FadeOutSFX(AudioCueKey key, float seconds);
    // Stops the sound of `key`; a key that plays nothing (Invalid, finished, stopped) changes nothing.
    void StopSFX(AudioCueKey key);
    // With sound on, plays the first clip of the kind's cue once on this object's own source, over
    // whatever it already plays; no request and no key. With sound off nothing happens.
    void PlayOnShootSFX(TypeSound typeSound);

private:
    AudioCueKey Raise(TypeSound typeSound, const AudioConfigurationSO* config, const glm::vec3& position);

    eng::Ref<eng::AudioSource> _audioSource;
    std::vector<double> _opponentBreaks;  // real times the sounding ones started
};
