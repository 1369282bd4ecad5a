#pragma once
// The OpenAL device behind the game's sound: the system's default output for a window run, or a
// loopback device that renders into memory when asked (headless runs and tests). A window run with
// no sound card gets a loopback device whose output is thrown away: silent, but it behaves the same.
// Voices are a fixed set of device sources placed relative to the listener; OpenAL pans them and
// applies their distance model. Where the effects extension is there, each voice has a low-pass on
// its direct path and a send to one shared echo of the place (the reverb zone mix).
#include <glm/vec3.hpp>

#include <memory>

namespace eng {

class AudioClip;

enum class AudioDeviceKind { System, Loopback };

// Everything a voice is heard with, in listener space (x right, y up, -z ahead).
struct VoiceSettings {
    float gain = 1.0f;
    float pitch = 1.0f;
    glm::vec3 position{0.0f, 0.0f, -1.0f};
    glm::vec3 velocity{0.0f};  // for the Doppler shift
    bool linearRolloff = false;
    float referenceDistance = 1.0f;  // no fall-off nearer than this
    float maxDistance = 500.0f;
    float radius = 0.0f;   // the source's size: a wide source is heard from all around
    float highs = 1.0f;    // gain of the highs on the direct path (1: unfiltered)
    float reverb = 0.0f;   // send to the shared echo of the place
};

class AudioDevice {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kVoices = 32;

    // Null only when OpenAL can give no device at all (it then logs why, once).
    static std::unique_ptr<AudioDevice> Open(AudioDeviceKind kind);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // True when the caller renders the mix (loopback), false when the system plays it.
    bool RendersOnDemand() const;
    // Interleaved stereo floats, `frames` × 2 of them; only for a device that renders on demand.
    void Render(float* stereo, int frames);

    void Play(int voice, const AudioClip& clip, bool loop, double offsetSeconds);
    void Stop(int voice);
    void Pause(int voice);
    void Resume(int voice);
    // Playing or paused: the voice still holds its clip.
    bool Busy(int voice) const;
    double Time(int voice) const;
    void SetTime(int voice, double seconds);
    void SetLooping(int voice, bool loop);
    void Set(int voice, const VoiceSettings& settings);
    // Scales the whole output (the system device's stand-in for the master chain).
    void SetListenerGain(float gain);
    // Whether the device has the effects extension (filters and the echo).
    bool HasEffects() const;
    // Whether OpenAL Soft limits the system device's output (never on a loopback device).
    bool HasOutputLimiter() const;
    // Once a frame: runs the echo while a voice sends to it, and for its tail after.
    void UpdateEffects(double dt);

    // OpenAL's objects, known to the source file only.
    struct State;

private:
    explicit AudioDevice(std::unique_ptr<State> state);
    std::unique_ptr<State> _s;
};

}  // namespace eng
