#include "engine/audio/AudioClip.h"

#include <atomic>

namespace eng {

namespace {
std::atomic<uint64_t> g_nextClipId{1};
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : _name(std::move(name)), _samples(std::move(samples)), _sampleRate(sampleRate), _id(g_nextClipId++) {}

}  // namespace eng
