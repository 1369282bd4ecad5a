/*
 * Stores one decibel level per group and turns it into linear gain on request. Parameter indices
 * double as AudioMixerGroup values, and writes by name go through SetVolumeDb, so both routes get
 * the same clamping.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

int AudioMixer::ParameterIndex(const std::string& name) {
    if (name == "MasterVolume") return 0;
    if (name == "MusicVolume") return 1;
    if (name == "SFXVolume") return 2;
    return -1;
}

bool AudioMixer::SetFloat(const std::string& name, float decibels) {
    int index = ParameterIndex(name);
    if (index < 0) return false;
    SetVolumeDb(static_cast<AudioMixerGroup>(index), decibels);
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& decibels) const {
    int index = ParameterIndex(name);
    if (index < 0) return false;
    decibels = _db[index];
    return true;
}

void AudioMixer::SetVolumeDb(AudioMixerGroup group, float decibels) {
    // NaN would poison every gain downstream: read it as silence.
    if (std::isnan(decibels)) decibels = kSilentDb;
    _db[static_cast<int>(group)] = std::clamp(decibels, kSilentDb, kLoudestDb);
}

float AudioMixer::Gain(AudioMixerGroup group) const {
    float gain = DbToGain(_db[static_cast<int>(group)]);
    // Multiplying gains adds decibels: SFX and Master both at -6 dB give about 0.25.
    if (group != AudioMixerGroup::Master) gain *= DbToGain(_db[0]);
    return gain;
}

float AudioMixer::DbToGain(float decibels) {
    // The negated test also catches NaN. At -80 dB the formula would still give 0.0001, so true
    // silence needs this exit.
    if (!(decibels > kSilentDb)) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace eng
