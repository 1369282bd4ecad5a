#pragma once
// A sound held in memory: mono PCM floats at one sample rate, positioned and mixed by the device.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);

    const std::string& Name() const { return _name; }
    const std::vector<float>& Samples() const { return _samples; }
    int SampleRate() const { return _sampleRate; }
    double Length() const { return static_cast<double>(_samples.size()) / _sampleRate; }
    // Unique for the run, so a device can cache its copy of the samples.
    uint64_t Id() const { return _id; }

private:
    std::string _name;
    std::vector<float> _samples;
    int _sampleRate;
    uint64_t _id;
};

}  // namespace eng
