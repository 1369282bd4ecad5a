#pragma once
// Plays its object's audio source a set time after it is enabled, if sound is on. It plays the
// source directly, not through the sound requests, so it checks the saved setting itself.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class AudioSource;
}

class PlaySoundFX : public eng::Component {
public:
    eng::Ref<eng::AudioSource> _audioSource;  // the source on this object when not authored
    float _delayTime = 0.0f;                  // seconds of game time, authored

    // Schedules the sound.
    void OnEnable() override;
    void PlayAudio();
};
