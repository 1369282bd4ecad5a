#pragma once
// How a cue plays: the settings copied onto an audio source before it starts.
#include "engine/audio/AudioSource.h"
#include "engine/core/DataAsset.h"

enum class PriorityLevel : int { Highest = 0, High = 64, Standard = 128, Low = 194, VeryLow = 256 };

class AudioConfigurationSO : public eng::DataAsset {
public:
    // Master stands for "no group": the source goes straight to the output.
    eng::AudioMixerGroup OutputAudioMixerGroup = eng::AudioMixerGroup::Master;
    PriorityLevel _priorityLevel = PriorityLevel::Standard;
    bool Mute = false;
    float Volume = 1.0f;
    float Pitch = 1.0f;
    float PanStereo = 0.0f;
    float ReverbZoneMix = 1.0f;
    float SpatialBlend = 1.0f;
    eng::AudioRolloffMode RolloffMode = eng::AudioRolloffMode::Logarithmic;
    float MinDistance = 0.1f;
    float MaxDistance = 50.0f;
    int Spread = 0;
    float DopplerLevel = 1.0f;
    bool BypassEffects = false;
    bool BypassListenerEffects = false;
    bool BypassReverbZones = false;
    bool IgnoreListenerVolume = false;
    bool IgnoreListenerPause = false;

    int Priority() const { return static_cast<int>(_priorityLevel); }
    void SetPriority(int value) { _priorityLevel = static_cast<PriorityLevel>(value); }

    // Copies the settings the engine's sources have: everything but the listener flags, as the
    // runtime has no listener volume of its own to ignore (the master chain is not one) and no
    // listener pause. The bypass of listener effects has nothing to bypass. The reverb mix and the
    // bypass of effects need OpenAL's effects extension; without it they change nothing.
    void ApplyTo(eng::AudioSource& source) const;
};
