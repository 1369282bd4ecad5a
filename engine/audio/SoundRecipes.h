#pragma once
// Recipes of the synthesised sounds, read from a content file: each names a clip, its length and
// peak level, and the layers summed into it (noise, crackle, tones, a formant voice), each with a
// filter, an envelope and optional hits on a beat grid.
#include <optional>
#include <string>
#include <vector>

namespace eng {

enum class SoundLayerKind { Noise, Crackle, Tone, Voice };
enum class SoundWave { Sine, Triangle, Square, Saw };
enum class SoundFilterKind { None, Lowpass, Highpass, Bandpass };

struct SoundFilter {
    SoundFilterKind kind = SoundFilterKind::None;
    float hz = 1000.0f;
    float toHz = 0.0f;  // > 0: swept exponentially from hz over the layer
    float q = 0.707f;
    int order = 2;  // 2, 4, 6 or 8: each two more is one more stage, 12 dB per octave steeper
};

struct SoundEnvelope {
    float attack = 0.002f;
    float hold = 0.0f;
    float decay = 0.0f;      // seconds to fall 60 dB after the hold; 0: no decay
    float release = 0.005f;  // linear fade to zero at the layer's end, so nothing clicks
};

struct SoundFormant {
    float hz = 0.0f;
    float gain = 1.0f;
};

struct SoundLayer {
    SoundLayerKind kind = SoundLayerKind::Noise;
    SoundWave wave = SoundWave::Sine;
    float start = 0.0f;
    float length = 0.0f;  // 0: to the clip's end
    float gain = 1.0f;
    float hz = 440.0f;
    float toHz = 0.0f;  // > 0: pitch swept exponentially to this
    float vibratoHz = 0.0f;
    float vibratoSemitones = 0.0f;
    float density = 0.0f;   // crackle: bursts per second
    float wobbleHz = 0.0f;  // slow loudness wobble
    float wobbleDepth = 0.0f;
    std::vector<SoundFormant> formants;
    SoundFilter filter;
    SoundEnvelope envelope;
    // Hits: the layer is played at each beat (at `bpm`), at the MIDI note given for it if any.
    float bpm = 0.0f;
    std::vector<float> beats;
    std::vector<float> notes;
};

struct SoundRecipe {
    std::string name;
    float seconds = 1.0f;
    bool loop = false;  // rendered round a circle: the end runs seamlessly into the start
    float peakDb = -6.0f;
    int variants = 1;
    float vary = 0.0f;    // each variant's pitches move by up to this fraction
    float jitter = 0.0f;  // and each of its layers starts up to this many seconds later
    std::vector<SoundLayer> layers;
};

class SoundRecipes {
public:
    // The recipes of a file, or nothing with a one-line error naming the file and the entry.
    static std::optional<std::vector<SoundRecipe>> Load(const std::string& path, std::string& error);
    static std::optional<std::vector<SoundRecipe>> Parse(const std::string& text, const std::string& source,
                                                         std::string& error);
};

}  // namespace eng
