#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

AudioSystem::AudioSystem(AudioDeviceKind kind) : _kind(kind) {}

AudioSystem::~AudioSystem() {
    for (Voice& voice : _voices)
        if (voice.owner) voice.owner->_voice = -1;
}

AudioDevice* AudioSystem::Device() {
    // Opened on first use: most runtimes (tests of other things) never make a sound.
    if (!_tried) {
        _tried = true;
        _device = AudioDevice::Open(_kind);
    }
    return _device.get();
}

void AudioSystem::ForgetEndedVoices() {
    if (!_device) return;
    for (int i = 0; i < AudioDevice::kVoices; ++i) {
        Voice& voice = _voices[i];
        if (voice.owner && !_device->Busy(i)) {
            voice.owner->_voice = -1;
            voice.owner->_paused = false;
            voice.owner = nullptr;
        }
    }
}

int AudioSystem::AcquireVoice(AudioSource& source) {
    AudioDevice* device = Device();
    if (!device) return -1;
    if (source._voice >= 0) {
        _voices[source._voice].startOrder = ++_starts;
        return source._voice;
    }
    ForgetEndedVoices();
    int chosen = -1;
    for (int i = 0; i < AudioDevice::kVoices && chosen < 0; ++i)
        if (!_voices[i].owner) chosen = i;
    if (chosen < 0) {
        // The least important sound, the oldest first among equals, unless it outranks this one.
        for (int i = 0; i < AudioDevice::kVoices; ++i) {
            if (chosen < 0) {
                chosen = i;
                continue;
            }
            const Voice& a = _voices[i];
            const Voice& b = _voices[chosen];
            if (a.owner->priority > b.owner->priority ||
                (a.owner->priority == b.owner->priority && a.startOrder < b.startOrder))
                chosen = i;
        }
        if (_voices[chosen].owner->priority < source.priority) return -1;
        AudioSource* loser = _voices[chosen].owner;
        device->Stop(chosen);
        loser->_voice = -1;
        loser->_paused = false;
    }
    _voices[chosen] = {&source, ++_starts};
    source._voice = chosen;
    return chosen;
}

void AudioSystem::ReleaseVoice(AudioSource& source) {
    if (source._voice < 0) return;
    if (_device) _device->Stop(source._voice);
    _voices[source._voice].owner = nullptr;
    source._voice = -1;
}

bool AudioSystem::VoiceBusy(const AudioSource& source) const {
    return _device && source._voice >= 0 && _device->Busy(source._voice);
}

void AudioSystem::ApplyVoice(const AudioSource& source) {
    if (!_device || source._voice < 0) return;
    float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
    float pan = std::clamp(source.panStereo, -1.0f, 1.0f);
    glm::vec3 flat(pan, 0.0f, -std::sqrt(1.0f - pan * pan));
    glm::vec3 placed = flat;
    float distanceGain = 1.0f;
    if (blend > 0.0f) {
        glm::vec3 where = source.GetTransform().Position();
        glm::vec3 offset = where;
        if (_listener) {
            Transform& ears = _listener->GetTransform();
            // Our transforms look along +z with +x to the right; the device wants -z ahead.
            glm::vec3 local = glm::inverse(ears.Rotation()) * (where - ears.Position());
            offset = glm::vec3(local.x, local.y, -local.z);
        }
        float distance = glm::length(offset);
        distanceGain = source.DistanceGain(distance);
        placed = distance > 1e-4f ? offset / distance : glm::vec3(0.0f);
    }
    glm::vec3 direction = flat * (1.0f - blend) + placed * blend;
    float gain = source.mute ? 0.0f : source.volume * _mixer.Gain(source.outputGroup);
    gain *= 1.0f + (distanceGain - 1.0f) * blend;
    _device->Set(source._voice, gain, source.pitch, direction);
    _device->SetLooping(source._voice, source.loop);
}

void AudioSystem::EndFrame(double unscaledDt) {
    if (_device) {
        ForgetEndedVoices();
        for (const Voice& voice : _voices)
            if (voice.owner) ApplyVoice(*voice.owner);
    }
    if (_device && !_device->RendersOnDemand()) return;
    double wanted = unscaledDt * AudioDevice::kSampleRate + _carry;
    if (!(wanted + 1e-6 >= 1.0)) {
        _carry = std::isfinite(wanted) && wanted > 0.0 ? wanted : 0.0;
        return;
    }
    // The small allowance keeps a sum of frame times such as 7 × 1/7 s from falling a sample short.
    int frames = static_cast<int>(std::floor(wanted + 1e-6));
    _carry = std::max(0.0, wanted - frames);
    if (_block.size() < static_cast<size_t>(frames) * 2) _block.resize(static_cast<size_t>(frames) * 2);
    // Before the device is first needed nothing can sound: those frames are silence.
    if (_device)
        _device->Render(_block.data(), frames);
    else
        std::fill(_block.begin(), _block.begin() + frames * 2, 0.0f);
    _renderedFrames += frames;
    if (_sink) _sink(_block.data(), frames);
}

}  // namespace eng
