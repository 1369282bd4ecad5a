#pragma once
// The OpenAL device behind the game's sound: the system's default output for a window run, or a
// loopback device that renders into memory when asked (headless runs and tests). A window run with
// no sound card gets a loopback device whose output is thrown away: silent, but it behaves the same.
// Voices are a fixed set of device sources; spatial maths happens before they see a position.
#include <glm/vec3.hpp>

#include <memory>

namespace eng {

class AudioClip;

enum class AudioDeviceKind { System, Loopback };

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
    // Gain, pitch factor and the direction the sound comes from in listener space (x right,
    // y up, -z ahead); a zero direction is the centre.
    void Set(int voice, float gain, float pitch, const glm::vec3& direction);

private:
    struct State;
    explicit AudioDevice(std::unique_ptr<State> state);
    std::unique_ptr<State> _s;
};

}  // namespace eng
