/*
 * Plays clips through OpenAL on a fixed array of sources, the voices, which callers address by
 * index from 0 to kVoices - 1. Open picks a device, creates its context and sets up the sources.
 * Methods that reach OpenAL bind this device's context first, because al calls act on whichever
 * context is current. Play uploads a clip on its first use and keeps the buffer for later plays
 * until the device is destroyed.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Logger.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace eng {

struct AudioDevice::State {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    ALuint voices[kVoices] = {};
    // Keyed by clip id and not by address, since a new clip may be given the address of a
    // destroyed one.
    std::unordered_map<uint64_t, ALuint> buffers;

    // Several runtimes may each hold a device (tests): every call first makes ours current.
    void Bind() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }
};

namespace {

ALCdevice* OpenLoopback(LPALCRENDERSAMPLESSOFT& render) {
    // Loopback is an OpenAL Soft extension, so its functions are looked up by name at run time,
    // and a missing one means no loopback device.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !render) return nullptr;
    return open(nullptr);
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(AudioDeviceKind kind) {
    auto state = std::make_unique<State>();
    if (kind == AudioDeviceKind::System) {
        state->device = alcOpenDevice(nullptr);
        if (!state->device) Logger::Warning("No sound device: the game runs silent");
    }
    // Reached for a loopback request and also when the system has no output. In both cases
    // loopback becomes true, so RendersOnDemand() tells the caller to pull the mix itself.
    if (!state->device) {
        state->device = OpenLoopback(state->render);
        state->loopback = state->device != nullptr;
    }
    if (!state->device) {
        Logger::Error("OpenAL has no loopback device: no sound at all");
        return nullptr;
    }
    // Exact output for tests and files: no HRTF, no limiter, a fixed format, and no more voices
    // than we use.
    const ALCint attributes[] = {ALC_FREQUENCY,
                                 kSampleRate,
                                 ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 ALC_MONO_SOURCES,
                                 kVoices,
                                 ALC_STEREO_SOURCES,
                                 0,
                                 0};
    // Render relies on the format asked for here: 480 frames are 960 floats, or 10 ms at 48000 Hz.
    state->context = alcCreateContext(state->device, attributes);
    if (!state->context) {
        // A device that knows none of OpenAL Soft's attributes (the browser's OpenAL) gets the
        // standard ones.
        const ALCint standard[] = {
            ALC_FREQUENCY, kSampleRate, ALC_MONO_SOURCES, kVoices, ALC_STEREO_SOURCES, 0, 0};
        state->context = alcCreateContext(state->device, standard);
    }
    if (!state->context) {
        Logger::Error("OpenAL could not create a context: no sound at all");
        // State has no destructor that would close the device, so this path has to.
        alcCloseDevice(state->device);
        return nullptr;
    }
    state->Bind();
    // OpenAL must not fade sounds by distance itself; loudness comes only from the gain given to
    // Set.
    alDistanceModel(AL_NONE);
    alGenSources(kVoices, state->voices);
    for (ALuint source : state->voices) {
        // A relative source is placed from the listener's point of view, so the position can carry
        // a plain direction, with zero as the centre.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(state)));
}

AudioDevice::AudioDevice(std::unique_ptr<State> state) : _s(std::move(state)) {}

AudioDevice::~AudioDevice() {
    // The order matters: OpenAL refuses to delete a buffer that a source still uses, a context
    // should not be current when it is destroyed, and the device can close only after its context
    // is gone.
    _s->Bind();
    alSourceStopv(kVoices, _s->voices);
    alDeleteSources(kVoices, _s->voices);
    for (auto& [id, buffer] : _s->buffers) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_s->context);
    alcCloseDevice(_s->device);
}

bool AudioDevice::RendersOnDemand() const { return _s->loopback; }

void AudioDevice::Render(float* stereo, int frames) {
    // Leaves the caller's memory untouched when there is nothing to render.
    if (!_s->loopback || frames <= 0) return;
    _s->Bind();
    _s->render(_s->device, stereo, frames);
}

void AudioDevice::Play(int voice, const AudioClip& clip, bool loop, double offsetSeconds) {
    _s->Bind();
    ALuint source = _s->voices[voice];
    // OpenAL does not allow a new buffer on a source that is playing or paused.
    alSourceStop(source);
    auto found = _s->buffers.find(clip.Id());
    if (found == _s->buffers.end()) {
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        // May block while the clip's samples are made, if this is their first use.
        const std::vector<float>& samples = clip.Samples();
        alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(float)), clip.SampleRate());
        found = _s->buffers.emplace(clip.Id(), buffer).first;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(found->second));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // Set after the buffer, which the offset refers to, and before playing, so the sound starts
    // there.
    if (offsetSeconds > 0.0) alSourcef(source, AL_SEC_OFFSET, static_cast<float>(offsetSeconds));
    alSourcePlay(source);
}

void AudioDevice::Stop(int voice) {
    _s->Bind();
    alSourceStop(_s->voices[voice]);
    // Detaching the buffer leaves the voice empty, not just stopped.
    alSourcei(_s->voices[voice], AL_BUFFER, 0);
}

void AudioDevice::Pause(int voice) {
    _s->Bind();
    alSourcePause(_s->voices[voice]);
}

void AudioDevice::Resume(int voice) {
    _s->Bind();
    ALint state = 0;
    alGetSourcei(_s->voices[voice], AL_SOURCE_STATE, &state);
    // Playing a source that already plays would restart it from the beginning, and a stopped one
    // would sound again, so only a paused voice is touched.
    if (state == AL_PAUSED) alSourcePlay(_s->voices[voice]);
}

bool AudioDevice::Busy(int voice) const {
    _s->Bind();
    ALint state = 0;
    alGetSourcei(_s->voices[voice], AL_SOURCE_STATE, &state);
    // A voice whose clip has run out turns to stopped by itself and so counts as free.
    return state == AL_PLAYING || state == AL_PAUSED;
}

double AudioDevice::Time(int voice) const {
    _s->Bind();
    ALfloat seconds = 0.0f;
    alGetSourcef(_s->voices[voice], AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioDevice::SetTime(int voice, double seconds) {
    _s->Bind();
    alSourcef(_s->voices[voice], AL_SEC_OFFSET, static_cast<float>(std::max(0.0, seconds)));
}

void AudioDevice::SetLooping(int voice, bool loop) {
    _s->Bind();
    alSourcei(_s->voices[voice], AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioDevice::Set(int voice, float gain, float pitch, const glm::vec3& direction) {
    _s->Bind();
    ALuint source = _s->voices[voice];
    // OpenAL rejects a negative gain, so the lowest value passed on is silence.
    alSourcef(source, AL_GAIN, std::max(0.0f, gain));
    // OpenAL takes pitch factors in (0, ...]; its own cap is at least 2.
    alSourcef(source, AL_PITCH, std::clamp(pitch, 0.01f, 4.0f));
    alSource3f(source, AL_POSITION, direction.x, direction.y, direction.z);
}

}  // namespace eng
