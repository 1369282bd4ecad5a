#pragma once
// The mixer: groups Master, Music and SFX, each with an exposed volume parameter in decibels.
// Music and SFX are children of Master; -80 dB (or less) is silence.
#include <string>

namespace eng {

enum class AudioMixerGroup { Master = 0, Music = 1, SFX = 2 };

class AudioMixer {
public:
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kLoudestDb = 20.0f;

    // The exposed parameters are "MasterVolume", "MusicVolume" and "SFXVolume". An unknown name
    // answers false and changes nothing.
    bool SetFloat(const std::string& name, float decibels);
    bool GetFloat(const std::string& name, float& decibels) const;

    void SetVolumeDb(AudioMixerGroup group, float decibels);
    float VolumeDb(AudioMixerGroup group) const { return _db[static_cast<int>(group)]; }
    // Linear gain a source routed to `group` gets: its own level times Master's.
    float Gain(AudioMixerGroup group) const;

    static float DbToGain(float decibels);

private:
    static int ParameterIndex(const std::string& name);
    float _db[3] = {0.0f, 0.0f, 0.0f};
};

}  // namespace eng
