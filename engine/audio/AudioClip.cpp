/*
 * Holds samples that are either given up front or rendered by a maker on first use; ids come from
 * one atomic counter, so clips created on different threads still differ.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>

namespace eng {

namespace {
std::atomic<uint64_t> g_nextClipId{1};
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : _name(std::move(name)), _count(samples.size()), _sampleRate(sampleRate), _id(g_nextClipId++),
      _samples(std::move(samples)) {}

AudioClip::AudioClip(std::string name, size_t count, int sampleRate, Maker make)
    : _name(std::move(name)), _count(count), _sampleRate(sampleRate), _id(g_nextClipId++),
      _make(std::move(make)) {}

const std::vector<float>& AudioClip::Samples() const {
    std::call_once(_made, [this] {
        if (!_make) return;
        _samples = _make();
        // Frees whatever the maker captured. If the maker throws instead, call_once lets the next
        // caller try again.
        _make = nullptr;
    });
    return _samples;
}

}  // namespace eng
