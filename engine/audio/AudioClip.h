#pragma once
// A sound held in memory: mono PCM floats at one sample rate, positioned and mixed by the device.
// Its samples may be made later than the clip: the first thread that asks for them makes them
// (any other asking meanwhile waits), so a clip still being synthesised plays as soon as it is.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
public:
    using Maker = std::function<std::vector<float>()>;

    AudioClip(std::string name, std::vector<float> samples, int sampleRate);
    // A clip of `count` samples that `make` renders on first use.
    AudioClip(std::string name, size_t count, int sampleRate, Maker make);

    const std::string& Name() const { return _name; }
    // Makes the samples first if nobody has; safe from any thread.
    const std::vector<float>& Samples() const;
    int SampleRate() const { return _sampleRate; }
    // Known without making the samples.
    double Length() const { return static_cast<double>(_count) / _sampleRate; }
    // Unique for the run, so a device can cache its copy of the samples.
    uint64_t Id() const { return _id; }

private:
    std::string _name;
    size_t _count;
    int _sampleRate;
    uint64_t _id;
    mutable std::once_flag _made;
    mutable Maker _make;
    mutable std::vector<float> _samples;
};

}  // namespace eng
