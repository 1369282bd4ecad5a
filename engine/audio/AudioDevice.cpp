/*
 * Drives a fixed pool of OpenAL sources, one per voice, on a system or loopback device. Open picks
 * the device, makes the context, the sources and, where supported, the effect objects, and keeps
 * them in a State that the destructor takes down again. Play uploads a clip once and starts it;
 * Set, before or during play, sends only the settings that differ from the voice's last ones.
 * UpdateEffects reads those stored settings to decide whether the shared echo has to run. A voice
 * number must lie between 0 and kVoices - 1, as it indexes the arrays directly.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Logger.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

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
    // Keyed by clip id. An entry is added on a clip's first Play and stays until the destructor,
    // so several voices playing one clip share a single upload.
    std::unordered_map<uint64_t, ALuint> buffers;
    // What each voice was last set to, so only the changes reach OpenAL.
    VoiceSettings set[kVoices];
    // True until the voice's first Set, which then sends every setting. The defaults in `set` were
    // never given to OpenAL: position there is (0, 0, -1), while a new source sits at the origin,
    // so a plain comparison would skip it.
    bool fresh[kVoices] = {};
    bool perSourceModel = false;
    bool limiter = false;  // OpenAL Soft's own output limiter is on
    bool radius = false;
    // The effects extension: one low-pass per voice on its direct path, one per voice on its send,
    // and the shared echo of the place.
    bool efx = false;
    ALuint direct[kVoices] = {};
    ALuint send[kVoices] = {};
    ALuint reverb = 0, slot = 0;
    // The echo runs only while something sends to it and for its tail after.
    bool reverbOn = false;
    // Seconds the echo still has to run. It goes on falling below zero while nothing sends, and
    // the next sender sets it afresh.
    double reverbHold = 0.0;
    LPALGENFILTERS genFilters = nullptr;
    LPALDELETEFILTERS deleteFilters = nullptr;
    LPALFILTERI filteri = nullptr;
    LPALFILTERF filterf = nullptr;
    LPALGENEFFECTS genEffects = nullptr;
    LPALDELETEEFFECTS deleteEffects = nullptr;
    LPALEFFECTI effecti = nullptr;
    LPALEFFECTF effectf = nullptr;
    LPALGENAUXILIARYEFFECTSLOTS genSlots = nullptr;
    LPALDELETEAUXILIARYEFFECTSLOTS deleteSlots = nullptr;
    LPALAUXILIARYEFFECTSLOTI sloti = nullptr;
    LPALAUXILIARYEFFECTSLOTF slotf = nullptr;

    // Several runtimes may each hold a device (tests): every call first makes ours current.
    void Bind() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }
};

namespace {

// Fills `render` as well as opening the device, because Render later calls through that pointer.
// Both entry points are checked before opening, so no device comes back without a way to draw
// samples from it.
ALCdevice* OpenLoopback(LPALCRENDERSAMPLESSOFT& render) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !render) return nullptr;
    return open(nullptr);
}

template <class F>
F Proc(const char* name) {
    return reinterpret_cast<F>(alGetProcAddress(name));
}

// The effects extension's entry points, a filter per voice path and the place's echo; false
// (and no effects) when anything of it is missing.
bool SetUpEffects(AudioDevice::State& s) {
    if (!alcIsExtensionPresent(s.device, "ALC_EXT_EFX")) return false;
    s.genFilters = Proc<LPALGENFILTERS>("alGenFilters");
    s.deleteFilters = Proc<LPALDELETEFILTERS>("alDeleteFilters");
    s.filteri = Proc<LPALFILTERI>("alFilteri");
    s.filterf = Proc<LPALFILTERF>("alFilterf");
    s.genEffects = Proc<LPALGENEFFECTS>("alGenEffects");
    s.deleteEffects = Proc<LPALDELETEEFFECTS>("alDeleteEffects");
    s.effecti = Proc<LPALEFFECTI>("alEffecti");
    s.effectf = Proc<LPALEFFECTF>("alEffectf");
    s.genSlots = Proc<LPALGENAUXILIARYEFFECTSLOTS>("alGenAuxiliaryEffectSlots");
    s.deleteSlots = Proc<LPALDELETEAUXILIARYEFFECTSLOTS>("alDeleteAuxiliaryEffectSlots");
    s.sloti = Proc<LPALAUXILIARYEFFECTSLOTI>("alAuxiliaryEffectSloti");
    s.slotf = Proc<LPALAUXILIARYEFFECTSLOTF>("alAuxiliaryEffectSlotf");
    if (!s.genFilters || !s.deleteFilters || !s.filteri || !s.filterf || !s.genEffects || !s.deleteEffects ||
        !s.effecti || !s.effectf || !s.genSlots || !s.deleteSlots || !s.sloti || !s.slotf)
        return false;
    // Clears any error left by earlier calls: OpenAL holds on to an error until it is read, and
    // the check at the end must speak for the effect setup alone.
    alGetError();
    s.genFilters(AudioDevice::kVoices, s.direct);
    s.genFilters(AudioDevice::kVoices, s.send);
    for (int i = 0; i < AudioDevice::kVoices; ++i) {
        s.filteri(s.direct[i], AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        s.filteri(s.send[i], AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    }
    s.genEffects(1, &s.reverb);
    // The place's air: two soft slaps off the buildings either side that die away within a second.
    // An echo rather than a full reverb, which would cost as much as all the voices together.
    s.effecti(s.reverb, AL_EFFECT_TYPE, AL_EFFECT_ECHO);
    // The second delay counts from the first slap, so they land 0.07 s and 0.07 + 0.11 = 0.18 s
    // after the sound.
    s.effectf(s.reverb, AL_ECHO_DELAY, 0.07f);
    s.effectf(s.reverb, AL_ECHO_LRDELAY, 0.11f);
    s.effectf(s.reverb, AL_ECHO_DAMPING, 0.7f);
    // Each repeat keeps 0.35 of the one before, so the third is down to about 0.04.
    s.effectf(s.reverb, AL_ECHO_FEEDBACK, 0.35f);
    s.effectf(s.reverb, AL_ECHO_SPREAD, -0.9f);
    s.genSlots(1, &s.slot);
    // Scales the echo on top of each voice's own send: a send of 0.5 comes out at 0.5 × 0.35 =
    // 0.175.
    s.slotf(s.slot, AL_EFFECTSLOT_GAIN, 0.35f);
    return alGetError() == AL_NO_ERROR;
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(AudioDeviceKind kind) {
    auto state = std::make_unique<State>();
    if (kind == AudioDeviceKind::System) {
        state->device = alcOpenDevice(nullptr);
        if (!state->device) Logger::Warning("No sound device: the game runs silent");
    }
    // Reached by a loopback request and by a system request that found no device. `loopback`
    // records what was really opened, not what was asked for, and RendersOnDemand answers from it.
    if (!state->device) {
        state->device = OpenLoopback(state->render);
        state->loopback = state->device != nullptr;
    }
    if (!state->device) {
        Logger::Error("OpenAL has no loopback device: no sound at all");
        return nullptr;
    }
    // Exact output for tests and files: no HRTF, a fixed format, and no more voices than we use.
    // A rendered mix goes through the game's own limiter; the system device uses OpenAL's.
    const ALCint attributes[] = {ALC_FREQUENCY,
                                 kSampleRate,
                                 ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 state->loopback ? ALC_FALSE : ALC_TRUE,
                                 ALC_MAX_AUXILIARY_SENDS,
                                 1,
                                 ALC_MONO_SOURCES,
                                 kVoices,
                                 ALC_STEREO_SOURCES,
                                 0,
                                 0};
    state->context = alcCreateContext(state->device, attributes);
    // Settled before the fallback below, whose attribute list doesn't ask for a limiter: a context
    // made there leaves this false.
    state->limiter = state->context && !state->loopback &&
                     alcIsExtensionPresent(state->device, "ALC_SOFT_output_limiter");
    if (!state->context) {
        // A device that knows none of OpenAL Soft's attributes (the browser's OpenAL) gets the
        // standard ones.
        const ALCint standard[] = {
            ALC_FREQUENCY, kSampleRate, ALC_MONO_SOURCES, kVoices, ALC_STEREO_SOURCES, 0, 0};
        state->context = alcCreateContext(state->device, standard);
    }
    if (!state->context) {
        Logger::Error("OpenAL could not create a context: no sound at all");
        // State has no destructor of its own, so the device must be closed by hand on this way
        // out.
        alcCloseDevice(state->device);
        return nullptr;
    }
    // The extension queries and object creation that follow act on the current context, so ours
    // has to be bound before them.
    state->Bind();
    state->perSourceModel = alIsExtensionPresent("AL_EXT_source_distance_model");
    state->radius = alIsExtensionPresent("AL_EXT_SOURCE_RADIUS");
    // Without the per-source model every source falls off the inverse way.
    if (state->perSourceModel) alEnable(AL_SOURCE_DISTANCE_MODEL);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alGenSources(kVoices, state->voices);
    state->efx = SetUpEffects(*state);
    for (int i = 0; i < kVoices; ++i) {
        ALuint source = state->voices[i];
        // Positions count from the listener, so the listener-space values in VoiceSettings go to
        // OpenAL unchanged and no listener position has to be set.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        state->fresh[i] = true;
    }
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(state)));
}

AudioDevice::AudioDevice(std::unique_ptr<State> state) : _s(std::move(state)) {}

AudioDevice::~AudioDevice() {
    _s->Bind();
    alSourceStopv(kVoices, _s->voices);
    // Sources go before the effect slot and the buffers, because OpenAL refuses to delete either
    // while a source still uses it.
    alDeleteSources(kVoices, _s->voices);
    if (_s->efx) {
        _s->deleteSlots(1, &_s->slot);
        _s->deleteEffects(1, &_s->reverb);
        _s->deleteFilters(kVoices, _s->direct);
        _s->deleteFilters(kVoices, _s->send);
    }
    for (auto& [id, buffer] : _s->buffers) alDeleteBuffers(1, &buffer);
    // A context must not be current when it is destroyed. Another device that is still open makes
    // its own current again through Bind.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_s->context);
    alcCloseDevice(_s->device);
}

bool AudioDevice::RendersOnDemand() const { return _s->loopback; }

void AudioDevice::Render(float* stereo, int frames) {
    if (!_s->loopback || frames <= 0) return;
    _s->Bind();
    _s->render(_s->device, stereo, frames);
}

void AudioDevice::Play(int voice, const AudioClip& clip, bool loop, double offsetSeconds) {
    _s->Bind();
    ALuint source = _s->voices[voice];
    // A playing or paused source refuses a new buffer, so whatever the voice held is stopped
    // first.
    alSourceStop(source);
    auto found = _s->buffers.find(clip.Id());
    if (found == _s->buffers.end()) {
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        // Makes the samples now if no thread has yet, or waits for the one making them, so a
        // clip's first play can take longer than later ones.
        const std::vector<float>& samples = clip.Samples();
        alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(float)), clip.SampleRate());
        found = _s->buffers.emplace(clip.Id(), buffer).first;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(found->second));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // Set while the source is stopped, the offset is kept and takes effect with the play call
    // below.
    if (offsetSeconds > 0.0) alSourcef(source, AL_SEC_OFFSET, static_cast<float>(offsetSeconds));
    alSourcePlay(source);
}

void AudioDevice::Stop(int voice) {
    _s->Bind();
    alSourceStop(_s->voices[voice]);
    // Lets go of the clip on this voice only; the uploaded buffer stays in `buffers` for the next
    // Play.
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
    // Only a paused source may be started here: playing one that is already running would restart
    // it from the beginning, and a finished one would sound again.
    if (state == AL_PAUSED) alSourcePlay(_s->voices[voice]);
}

bool AudioDevice::Busy(int voice) const {
    _s->Bind();
    ALint state = 0;
    alGetSourcei(_s->voices[voice], AL_SOURCE_STATE, &state);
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

void AudioDevice::Set(int voice, const VoiceSettings& v) {
    _s->Bind();
    ALuint source = _s->voices[voice];
    VoiceSettings& was = _s->set[voice];
    bool all = _s->fresh[voice];
    _s->fresh[voice] = false;
    if (all || v.gain != was.gain) alSourcef(source, AL_GAIN, std::max(0.0f, v.gain));
    // OpenAL takes pitch factors in (0, ...]; its own cap is at least 2.
    if (all || v.pitch != was.pitch) alSourcef(source, AL_PITCH, std::clamp(v.pitch, 0.01f, 4.0f));
    if (all || v.position != was.position) alSource3f(source, AL_POSITION, v.position.x, v.position.y, v.position.z);
    if (all || v.velocity != was.velocity) alSource3f(source, AL_VELOCITY, v.velocity.x, v.velocity.y, v.velocity.z);
    float reference = std::max(v.referenceDistance, 1e-3f);
    float far = std::max(v.maxDistance, reference);
    if (all || v.linearRolloff != was.linearRolloff) {
        if (_s->perSourceModel)
            alSourcei(source, AL_DISTANCE_MODEL, v.linearRolloff ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED);
    }
    if (all || v.referenceDistance != was.referenceDistance) alSourcef(source, AL_REFERENCE_DISTANCE, reference);
    if (all || v.maxDistance != was.maxDistance) alSourcef(source, AL_MAX_DISTANCE, far);
    if (_s->radius && (all || v.radius != was.radius)) alSourcef(source, AL_SOURCE_RADIUS, std::max(0.0f, v.radius));
    if (_s->efx) {
        // An unfiltered path and an empty send are left off: each costs a pass over the voice.
        if (all || v.highs != was.highs) {
            ALint filter = AL_FILTER_NULL;
            if (v.highs < 1.0f) {
                _s->filterf(_s->direct[voice], AL_LOWPASS_GAIN, 1.0f);
                // Only the highs are turned down: at 0.25 they pass at a quarter of their level
                // while the overall gain above stays 1.
                _s->filterf(_s->direct[voice], AL_LOWPASS_GAINHF, std::clamp(v.highs, 0.0f, 1.0f));
                filter = static_cast<ALint>(_s->direct[voice]);
            }
            // The source copies the filter's values at this call, so a new level needs attaching
            // again even when the same filter is already on.
            alSourcei(source, AL_DIRECT_FILTER, filter);
        }
        if (all || v.reverb != was.reverb) {
            bool sends = v.reverb > 0.0f;
            if (sends) {
                // The send filter's overall gain serves as the send level, with the highs left
                // alone: a reverb of 0.4 feeds the echo 0.4 of the voice.
                _s->filterf(_s->send[voice], AL_LOWPASS_GAIN, std::clamp(v.reverb, 0.0f, 1.0f));
                _s->filterf(_s->send[voice], AL_LOWPASS_GAINHF, 1.0f);
            }
            alSource3i(source, AL_AUXILIARY_SEND_FILTER, sends ? static_cast<ALint>(_s->slot) : AL_EFFECTSLOT_NULL,
                       0, sends ? static_cast<ALint>(_s->send[voice]) : AL_FILTER_NULL);
        }
    }
    // Stores the values as asked for, before clamping, so a repeated out-of-range request also
    // counts as unchanged.
    was = v;
}

void AudioDevice::SetListenerGain(float gain) {
    _s->Bind();
    alListenerf(AL_GAIN, std::max(0.0f, gain));
}

bool AudioDevice::HasEffects() const { return _s->efx; }

bool AudioDevice::HasOutputLimiter() const { return _s->limiter; }

void AudioDevice::UpdateEffects(double dt) {
    if (!_s->efx) return;
    _s->Bind();
    bool sending = false;
    // A voice's stored reverb outlives its sound, so Busy has to confirm that it still holds a
    // clip. A paused voice counts too and keeps the echo running.
    for (int i = 0; i < kVoices && !sending; ++i) sending = _s->set[i].reverb > 0.0f && Busy(i);
    // Long enough for the echoes of the last sound sent to die away.
    constexpr double kTail = 1.5;
    // Refilled on every call while something sends, then counted down. With steps of 0.5 s after
    // the last sender, 1.5 becomes 1.0, 0.5 and 0.0, and the third step turns the echo off. A
    // negative step counts as zero.
    _s->reverbHold = sending ? kTail : _s->reverbHold - std::max(0.0, dt);
    bool on = _s->reverbHold > 0.0;
    // The slot is touched only when the answer changes, not on every frame.
    if (on == _s->reverbOn) return;
    _s->sloti(_s->slot, AL_EFFECTSLOT_EFFECT, on ? static_cast<ALint>(_s->reverb) : AL_EFFECT_NULL);
    _s->reverbOn = on;
}

}  // namespace eng
