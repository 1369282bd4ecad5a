#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

AudioSystem::AudioSystem(AudioDeviceKind kind) : _kind(kind) {}

// Sources may outlive this object; with their voice state cleared, a later Stop returns before it
// asks for the runtime.
AudioSystem::~AudioSystem() {
    for (Voice& voice : _voices)
        if (voice.owner) {
            voice.owner->_voice = -1;
            voice.owner->_hasOneShots = false;
        }
}

AudioDevice* AudioSystem::Device() {
    // Opened on first use: most runtimes (tests of other things) never make a sound.
    if (!_tried) {
        // Set before the attempt, so a device that fails to open is not tried again on every
        // sound.
        _tried = true;
        _device = AudioDevice::Open(_kind);
    }
    return _device.get();
}

void AudioSystem::Free(int voice) {
    Voice& v = _voices[voice];
    // The end of a one-shot must leave the owner's index and pause state alone, since they belong
    // to its own voice.
    if (v.owner && !v.oneShot) {
        v.owner->_voice = -1;
        v.owner->_paused = false;
    }
    v = Voice{};
}

void AudioSystem::ForgetEndedVoices() {
    if (!_device) return;
    for (int i = 0; i < AudioDevice::kVoices; ++i) {
        Voice& v = _voices[i];
        if (v.draining && (v.drained || !_device->Busy(i))) {
            _device->Stop(i);
            v = Voice{};
        } else if (v.owner && !_device->Busy(i)) {
            Free(i);
        }
    }
}

// The order matters: ApplyVoice needs the owner still in place to send the zero gain, and Free
// resets the whole slot, so the draining mark can only be set after it. Without an owner, EndFrame
// no longer touches the voice and its gain stays at zero.
void AudioSystem::Drain(int voice) {
    bool busy = _device && _device->Busy(voice);
    if (busy) {
        // Silence it where it is heard from, at its pitch, so only its level moves.
        _voices[voice].scale = 0.0f;
        ApplyVoice(voice);
    } else if (_device) {
        _device->Stop(voice);
    }
    Free(voice);
    _voices[voice].draining = busy;
}

// Callers must have opened the device. A returned slot is reset and stopped, ready for a new
// owner.
int AudioSystem::FreeVoice(int priority) {
    ForgetEndedVoices();
    for (int i = 0; i < AudioDevice::kVoices; ++i)
        if (!_voices[i].owner && !_voices[i].draining) return i;
    // A sound fading out after its stop is the first to give way.
    for (int i = 0; i < AudioDevice::kVoices; ++i)
        if (_voices[i].draining) {
            _device->Stop(i);
            _voices[i] = Voice{};
            return i;
        }
    // The least important sound, the oldest first among equals, unless it outranks this one.
    int chosen = 0;
    // Past the two loops above every slot has an owner, so the owners can be read without a null
    // check.
    for (int i = 1; i < AudioDevice::kVoices; ++i) {
        const Voice& a = _voices[i];
        const Voice& b = _voices[chosen];
        if (a.owner->priority > b.owner->priority ||
            (a.owner->priority == b.owner->priority && a.startOrder < b.startOrder))
            chosen = i;
    }
    // A lower number matters more: a request at 128 gets nothing if the least important sound is
    // at 100, but displaces one at 128 or 200.
    if (_voices[chosen].owner->priority < priority) return -1;
    _device->Stop(chosen);
    Free(chosen);
    return chosen;
}

int AudioSystem::AcquireVoice(AudioSource& source) {
    AudioDevice* device = Device();
    if (!device) return -1;
    if (source._voice >= 0) {
        // A restart keeps its slot but counts as the newest sound, so it is not displaced as the
        // oldest among equals.
        _voices[source._voice].startOrder = ++_starts;
        return source._voice;
    }
    int chosen = FreeVoice(source.priority);
    if (chosen < 0) return -1;
    _voices[chosen] = {&source, ++_starts};
    source._voice = chosen;
    return chosen;
}

void AudioSystem::RampIn(const AudioSource& source) {
    if (source._voice >= 0) _voices[source._voice].rampIn = true;
}

void AudioSystem::PlayOneShot(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale) {
    AudioDevice* device = Device();
    if (!device || !clip) return;
    int chosen = FreeVoice(source.priority);
    if (chosen < 0) return;
    _voices[chosen] = {&source, ++_starts, true, volumeScale};
    source._hasOneShots = true;
    ApplyVoice(chosen);
    device->Play(chosen, *clip, false, 0.0);
}

void AudioSystem::ReleaseVoice(AudioSource& source) {
    for (int i = 0; i < AudioDevice::kVoices; ++i)
        if (_voices[i].owner == &source) Drain(i);
    source._voice = -1;
    source._hasOneShots = false;
}

bool AudioSystem::VoiceBusy(const AudioSource& source) const {
    return _device && source._voice >= 0 && _device->Busy(source._voice);
}

void AudioSystem::ApplyVoice(const AudioSource& source) {
    if (source._voice >= 0) ApplyVoice(source._voice);
}

void AudioSystem::ApplyVoice(int voice, double dt) {
    Voice& v = _voices[voice];
    if (!_device || !v.owner) return;
    const AudioSource& source = *v.owner;
    float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
    float pan = std::clamp(source.panStereo, -1.0f, 1.0f);
    VoiceSettings heard;
    heard.linearRolloff = source.rolloffMode == AudioRolloffMode::Linear;
    heard.referenceDistance = std::max(source.minDistance, 1e-3f);
    heard.maxDistance = std::max(source.maxDistance, heard.referenceDistance);
    // The flat part sits at the reference distance in its pan direction, where nothing falls off.
    glm::vec3 flat = glm::vec3(pan, 0.0f, -std::sqrt(1.0f - pan * pan)) * heard.referenceDistance;
    glm::vec3 offset = flat;
    if (blend > 0.0f) {
        glm::vec3 where = source.GetTransform().Position();
        offset = where;
        if (_listener) {
            Transform& ears = _listener->GetTransform();
            // Our transforms look along +z with +x to the right; the device wants -z ahead.
            glm::vec3 local = glm::inverse(ears.Rotation()) * (where - ears.Position());
            offset = glm::vec3(local.x, local.y, -local.z);
        }
    }
    heard.position = flat * (1.0f - blend) + offset * blend;
    if (dt > 0.0) {
        // Motion relative to the ears; a camera cut would read as a huge speed, so it is capped.
        glm::vec3 velocity = v.placed ? (heard.position - v.heardAt) / static_cast<float>(dt) : glm::vec3(0.0f);
        float speed = glm::length(velocity);
        if (speed > 40.0f) velocity *= 40.0f / speed;
        v.velocity = velocity * std::clamp(source.dopplerLevel, 0.0f, 5.0f) * blend;
        v.heardAt = heard.position;
        v.placed = true;
    }
    heard.velocity = v.velocity;
    float distance = glm::length(heard.position);
    heard.radius = distance * std::clamp(source.spread, 0.0f, 360.0f) / 360.0f;
    heard.highs = source.bypassEffects ? 1.0f : std::clamp(source.highs, 0.0f, 1.0f);
    heard.reverb = source.bypassEffects || source.bypassReverbZones ? 0.0f : std::clamp(source.reverbZoneMix, 0.0f, 1.1f);
    float gain = source.mute || v.rampIn ? 0.0f : source.volume * v.scale * _mixer.Gain(source.outputGroup);
    if (source.outputGroup != AudioMixerGroup::Master && !source.ducksOthers) gain *= _duck;
    heard.gain = gain;
    heard.pitch = source.pitch;
    _device->Set(voice, heard);
    _device->SetLooping(voice, source.loop && !v.oneShot);
}

void AudioSystem::UpdateDuck(double dt) {
    bool ducking = false;
    for (int i = 0; i < AudioDevice::kVoices && !ducking; ++i) {
        const Voice& v = _voices[i];
        ducking = v.owner && !v.draining && v.owner->ducksOthers && !v.owner->_paused && _device->Busy(i);
    }
    float target = ducking ? AudioMixer::DbToGain(kDuckDb) : 1.0f;
    float time = target < _duck ? kDuckAttack : kDuckRelease;
    float step = 1.0f - std::exp(-static_cast<float>(std::max(dt, 0.0)) * 3.0f / time);
    _duck += (target - _duck) * step;
    if (std::fabs(_duck - target) < 1e-4f) _duck = target;
}

void AudioSystem::EndFrame(double unscaledDt) {
    if (_device) {
        ForgetEndedVoices();
        UpdateDuck(unscaledDt);
        for (int i = 0; i < AudioDevice::kVoices; ++i)
            if (_voices[i].owner) ApplyVoice(i, unscaledDt);
        _device->UpdateEffects(unscaledDt);
    }
    if (_device && !_device->RendersOnDemand()) {
        // The system device plays on by itself: one frame is at least a block.
        for (Voice& voice : _voices) {
            if (voice.draining) voice.drained = true;
            voice.rampIn = false;
        }
        // The make-up gain only where a limiter catches what it pushes over (not the browser's).
        float listener =
            _master.Enabled() && _device->HasOutputLimiter() ? AudioMixer::DbToGain(_master.GainDb()) : 1.0f;
        if (listener != _listenerGain) _device->SetListenerGain(listener);
        _listenerGain = listener;
        return;
    }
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
    _master.Process(_block.data(), frames);
    for (Voice& voice : _voices) {
        if (voice.draining) voice.drained = true;
        voice.rampIn = false;
    }
    _renderedFrames += frames;
    if (_sink) _sink(_block.data(), frames);
}

}  // namespace eng
