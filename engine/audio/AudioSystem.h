#pragma once
// The runtime's sound: the device (opened on first use), the mixer, the voices the playing sources
// hold, and the listener. Once per frame it moves every voice to where its source is heard from,
// then (on a loopback device) renders exactly the frame's share of samples: unscaled frame time ×
// 48000 frames, with the remainder carried so no sample is lost or doubled over a run.
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/MasterChain.h"

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace eng {

class AudioListener;
class AudioSource;

class AudioSystem {
public:
    // Receives every rendered block: interleaved stereo floats, `frames` × 2 of them.
    using Sink = std::function<void(const float* stereo, int frames)>;

    explicit AudioSystem(AudioDeviceKind kind);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // How far the music and effects groups duck while a ducking source plays, and how fast.
    static constexpr float kDuckDb = -10.0f;
    static constexpr float kDuckAttack = 0.08f;   // seconds to fall most of the way
    static constexpr float kDuckRelease = 0.35f;  // seconds to come back most of the way

    AudioMixer& Mixer() { return _mixer; }
    // The loudness gain and limiter on everything rendered. On the system device (which plays by
    // itself) its gain is the listener's, with OpenAL Soft's own limiter standing in for ours; a
    // device without that limiter (the browser's) gets no make-up gain, so it never clips.
    MasterChain& Master() { return _master; }
    // 1 normally, down to kDuckDb while a ducking source plays.
    float Duck() const { return _duck; }
    // The device, opened the first time it is asked for; null if there is none.
    AudioDevice* Device();
    void SetSink(Sink sink) { _sink = std::move(sink); }
    // Frames rendered since the start of the run.
    int64_t RenderedFrames() const { return _renderedFrames; }

    // Called by the runtime at the end of every frame.
    void EndFrame(double unscaledDt);

    // For AudioSource and AudioListener.
    int AcquireVoice(AudioSource& source);
    // The source's voice starts silent and fades up over the next block.
    void RampIn(const AudioSource& source);
    // Ends the source's own voice and every one-shot it started.
    void ReleaseVoice(AudioSource& source);
    void PlayOneShot(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale);
    bool VoiceBusy(const AudioSource& source) const;
    void ApplyVoice(const AudioSource& source);
    void SetListener(AudioListener* listener) { _listener = listener; }
    AudioListener* Listener() const { return _listener; }

private:
    struct Voice {
        AudioSource* owner = nullptr;
        uint64_t startOrder = 0;
        // A one-shot plays beside its owner's own voice: the owner does not name it as its voice.
        bool oneShot = false;
        float scale = 1.0f;
        // A stopped sound first fades out over one rendered block (the device ramps gain changes
        // across a block), so a stop never clicks; the voice is free once that block is out.
        bool draining = false;
        bool drained = false;
        // A loop starts silent for its first block and fades up over the next, as OpenAL ramps a
        // gain change across a block but starts a sound at its full gain.
        bool rampIn = false;
        bool placed = false;  // heardAt holds last frame's place, for the Doppler shift
        glm::vec3 heardAt{0.0f};
        glm::vec3 velocity{0.0f};
    };
    void ForgetEndedVoices();
    void Drain(int voice);
    // A free voice, or the one the least important sound gives up; -1 when every playing sound
    // matters more than `priority`.
    int FreeVoice(int priority);
    void ApplyVoice(int voice, double dt = 0.0);
    void Free(int voice);
    void UpdateDuck(double dt);

    AudioDeviceKind _kind;
    bool _tried = false;
    std::unique_ptr<AudioDevice> _device;
    AudioMixer _mixer;
    MasterChain _master;
    float _duck = 1.0f;
    float _listenerGain = -1.0f;
    Voice _voices[AudioDevice::kVoices];
    uint64_t _starts = 0;
    AudioListener* _listener = nullptr;
    Sink _sink;
    std::vector<float> _block;
    double _carry = 0.0;
    int64_t _renderedFrames = 0;
};

}  // namespace eng
