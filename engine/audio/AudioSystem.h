#pragma once
// The runtime's sound: the device (opened on first use), the mixer, the voices the playing sources
// hold, and the listener. Once per frame it moves every voice to where its source is heard from,
// then (on a loopback device) renders exactly the frame's share of samples: unscaled frame time ×
// 48000 frames, with the remainder carried so no sample is lost or doubled over a run.
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"

#include <cstdint>
#include <functional>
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

    AudioMixer& Mixer() { return _mixer; }
    // The device, opened the first time it is asked for; null if there is none.
    AudioDevice* Device();
    void SetSink(Sink sink) { _sink = std::move(sink); }
    // Frames rendered since the start of the run.
    int64_t RenderedFrames() const { return _renderedFrames; }

    // Called by the runtime at the end of every frame.
    void EndFrame(double unscaledDt);

    // For AudioSource and AudioListener.
    int AcquireVoice(AudioSource& source);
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
    };
    void ForgetEndedVoices();
    void Drain(int voice);
    // A free voice, or the one the least important sound gives up; -1 when every playing sound
    // matters more than `priority`.
    int FreeVoice(int priority);
    void ApplyVoice(int voice);
    void Free(int voice);

    AudioDeviceKind _kind;
    bool _tried = false;
    std::unique_ptr<AudioDevice> _device;
    AudioMixer _mixer;
    Voice _voices[AudioDevice::kVoices];
    uint64_t _starts = 0;
    AudioListener* _listener = nullptr;
    Sink _sink;
    std::vector<float> _block;
    double _carry = 0.0;
    int64_t _renderedFrames = 0;
};

}  // namespace eng
