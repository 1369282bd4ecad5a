#pragma once
// A playing sound on a scene object: a clip with its settings, heard through one of the device's
// voices while it plays. When every voice is taken, the least important playing sound (highest
// priority number, the oldest among equals) gives its voice up, unless it matters more than this one.
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

#include <memory>

namespace eng {

class AudioClip;

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1 };

class AudioSource final : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    AudioMixerGroup outputGroup = AudioMixerGroup::SFX;
    bool mute = false;
    bool loop = false;
    int priority = 128;  // 0 most important .. 256 least
    float volume = 1.0f;
    float pitch = 1.0f;
    float panStereo = 0.0f;     // -1 left .. 1 right, for the flat part of the sound
    float spatialBlend = 0.0f;  // 0 flat, 1 fully placed in the world
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    float dopplerLevel = 0.0f;   // 0: no pitch shift from motion, 1: the full shift
    float spread = 0.0f;         // degrees, 0 a point .. 360 heard from all round
    float highs = 1.0f;          // level of the highs, 1 unfiltered (needs the effects extension)
    float reverbZoneMix = 0.0f;  // send to the place's echo (needs the effects extension)
    bool bypassEffects = false;  // no filter, no reverb
    bool bypassReverbZones = false;
    // While it plays, the game's music and effects groups duck under it (an ad's voice-over).
    bool ducksOthers = false;

    void Play();
    // Plays `oneShot` once on a voice of its own, over whatever this source already plays, with this
    // source's settings and `volumeScale` on top; Stop() and disabling the source end it too.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const { return _paused && _voice >= 0; }
    // Seconds into the clip.
    double Time() const;
    void SetTime(double seconds);

    // Gives its voice back.
    void OnDisable() override;

    int Voice() const { return _voice; }

private:
    friend class AudioSystem;
    int _voice = -1;
    bool _paused = false;
    bool _hasOneShots = false;  // may still have: cleared when its voices are released
};

}  // namespace eng
