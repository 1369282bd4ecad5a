#include "engine/audio/SoundSynth.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/TaskGroup.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = SoundSynth::kSampleRate;

// Small and fast; seeded per recipe so synthesis never touches the game's random numbers.
struct Noise {
    uint64_t state;
    explicit Noise(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    uint64_t Next() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 0x2545F4914F6CDD1Dull;
    }
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double Signed() { return Unit() * 2.0 - 1.0; }
};

uint64_t Hash(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// A second-order filter with the usual cookbook coefficients (band-pass at 0 dB peak).
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void Set(SoundFilterKind kind, double hz, double q) {
        hz = std::clamp(hz, 10.0, kRate * 0.45);
        double w = 2.0 * kPi * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
        double a0 = 1.0 + alpha;
        switch (kind) {
        case SoundFilterKind::Lowpass: b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2; break;
        case SoundFilterKind::Highpass: b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2; break;
        case SoundFilterKind::Bandpass: b0 = alpha, b1 = 0, b2 = -alpha; break;
        case SoundFilterKind::None: b0 = a0, b1 = 0, b2 = 0, a1 = 0, a2 = 0; break;
        }
        if (kind != SoundFilterKind::None) a1 = -2 * c, a2 = 1 - alpha;
        b0 /= a0, b1 /= a0, b2 /= a0, a1 /= a0, a2 /= a0;
    }
    double Run(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// cos(2π·hz·t) sample by sample, by turning a phasor instead of calling cos for every sample.
struct Phasor {
    double c = 1.0, s = 0.0, dc = 1.0, ds = 0.0;
    void Start(double hz, size_t sample) {
        double angle = 2.0 * kPi * hz * static_cast<double>(sample) / kRate, step = 2.0 * kPi * hz / kRate;
        c = std::cos(angle), s = std::sin(angle), dc = std::cos(step), ds = std::sin(step);
    }
    // The cosine now; then a step on. The sine of the same moment is `s` before the step.
    double Next() {
        double value = c;
        double nc = c * dc - s * ds;
        s = s * dc + c * ds;
        c = nc;
        return value;
    }
};

// Exponential sweep from `from` to `to` (0: no sweep) at fraction t of the way.
double Sweep(double from, double to, double t) { return to > 0.0 ? from * std::pow(to / from, t) : from; }

// Softens the jump of a sawtooth or square so high notes do not alias into whistles.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Wave(SoundWave wave, double phase, double dt) {
    switch (wave) {
    case SoundWave::Sine: return std::sin(2.0 * kPi * phase);
    case SoundWave::Triangle: return 1.0 - 4.0 * std::fabs(phase - 0.5);
    case SoundWave::Saw: return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    case SoundWave::Square: {
        double v = phase < 0.5 ? 1.0 : -1.0;
        v += PolyBlep(phase, dt);
        v -= PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
        return v;
    }
    }
    return 0.0;
}

// Attack, hold, a 60 dB exponential decay and a release at the end; stepped sample by sample,
// as an exponential per sample would cost most of the synthesis time.
struct Envelope {
    const SoundEnvelope& e;
    double length;
    double fall;
    double decayed = 1.0;
    Envelope(const SoundEnvelope& envelope, double seconds)
        : e(envelope), length(seconds),
          fall(envelope.decay > 0.0f ? std::exp(-6.907755 / (envelope.decay * kRate)) : 1.0) {}
    double At(double t) {
        double level = e.attack > 0.0f && t < e.attack ? t / e.attack : 1.0;
        if (t > e.attack + e.hold) {
            decayed *= fall;
            level = decayed;
        }
        double left = length - t;
        if (e.release > 0.0f && left < e.release) level *= std::max(0.0, left / e.release);
        return level;
    }
};

// One hit of a layer: `count` samples; `circular` layers fill a whole loop and are rendered twice
// round it so their filters start the second lap in the state the first lap ended in.
std::vector<float> RenderHit(const SoundLayer& layer, size_t count, double pitchFactor, Noise& noise,
                             bool circular) {
    std::vector<float> out(count, 0.0f);
    double length = count / kRate;
    double baseHz = layer.hz * pitchFactor;
    double toHz = layer.toHz > 0.0f ? layer.toHz * pitchFactor : 0.0;
    double vibratoHz = layer.vibratoHz, wobbleHz = layer.wobbleHz;
    if (circular) {
        // Whole cycles per loop, so the wobble meets itself at the seam.
        wobbleHz = std::round(wobbleHz * length) / length;
        vibratoHz = std::round(vibratoHz * length) / length;
    }
    std::vector<float> source;
    if (circular) {
        source.resize(count);
        for (float& s : source) s = static_cast<float>(noise.Signed());
    }
    std::vector<Biquad> filter(static_cast<size_t>(std::max(1, layer.filter.order / 2)));
    std::vector<Biquad> formants(layer.formants.size());
    Envelope envelope(layer.envelope, length);
    double phase = 0.0, burst = 0.0;
    double burstFall = std::exp(-1.0 / (0.0006 * kRate));
    // A fixed filter is set once; a swept one every 32 samples.
    bool filterSet = false, formantsSet = false, sweeps = layer.filter.toHz > 0.0f;
    int laps = circular ? 2 : 1;
    // The first lap of a loop only has to leave the filters as the loop's end leaves them: its last
    // quarter second is enough for them to forget everything before.
    size_t warmUp = std::min(count, static_cast<size_t>(kRate / 4));
    for (int lap = 0; lap < laps; ++lap) {
        size_t first = lap + 1 < laps ? count - warmUp : 0;
        Phasor wobble, vibrato;
        wobble.Start(wobbleHz, first);
        vibrato.Start(vibratoHz, first);
        for (size_t i = first; i < count; ++i) {
            double t = i / kRate, along = t / length;
            if (layer.filter.kind != SoundFilterKind::None && (!filterSet || (sweeps && i % 32 == 0)))
                for (Biquad& stage : filter)
                    stage.Set(layer.filter.kind,
                              Sweep(layer.filter.hz * pitchFactor, layer.filter.toHz * pitchFactor, along),
                              layer.filter.q);
            filterSet = true;
            double hz = toHz > 0.0 ? Sweep(baseHz, toHz, along) : baseHz;
            if (layer.vibratoSemitones > 0.0f) {
                double sine = vibrato.s;
                vibrato.Next();
                hz *= std::exp2(layer.vibratoSemitones * sine / 12.0);
            }
            double x = 0.0;
            switch (layer.kind) {
            case SoundLayerKind::Noise: x = circular ? source[i] : noise.Signed(); break;
            case SoundLayerKind::Crackle:
                if (noise.Unit() < layer.density / kRate) burst = 0.3 + 0.7 * noise.Unit();
                burst *= burstFall;
                x = burst * noise.Signed();
                break;
            case SoundLayerKind::Tone:
            case SoundLayerKind::Voice: {
                double dt = hz / kRate;
                x = Wave(layer.kind == SoundLayerKind::Voice ? SoundWave::Saw : layer.wave, phase, dt);
                phase += dt;
                phase -= std::floor(phase);
                if (layer.kind == SoundLayerKind::Voice) {
                    double sum = 0.0;
                    for (size_t f = 0; f < formants.size(); ++f) {
                        if (!formantsSet)
                            formants[f].Set(SoundFilterKind::Bandpass, layer.formants[f].hz * pitchFactor,
                                            layer.formants[f].hz / 90.0);
                        sum += layer.formants[f].gain * formants[f].Run(x);
                    }
                    formantsSet = true;
                    x = sum;
                }
                break;
            }
            }
            if (layer.filter.kind != SoundFilterKind::None)
                for (Biquad& stage : filter) x = stage.Run(x);
            double level = circular ? 1.0 : envelope.At(t);
            if (layer.wobbleDepth > 0.0f) level *= 1.0 - layer.wobbleDepth * (0.5 - 0.5 * wobble.Next());
            out[i] = static_cast<float>(x * level * layer.gain);
        }
    }
    return out;
}

}  // namespace

std::vector<float> SoundSynth::Render(const SoundRecipe& recipe, int variant) {
    size_t total = SampleCount(recipe);
    std::vector<float> clip(total, 0.0f);
    Noise noise(Hash(recipe.name) + static_cast<uint64_t>(variant) * 7919u);
    double pitchFactor = 1.0 + recipe.vary * (variant == 0 ? 0.0 : noise.Signed());
    for (const SoundLayer& layer : recipe.layers) {
        // Tones hold no noise, so hits of the same note are the same samples: render each note once.
        bool pure = layer.kind == SoundLayerKind::Tone || layer.kind == SoundLayerKind::Voice;
        std::map<float, std::vector<float>> rendered;
        // Each variant but the first moves the layer a little later, so two variants at once never
        // line their transients up.
        float start = layer.start;
        if (recipe.jitter > 0.0f && variant > 0) start += recipe.jitter * static_cast<float>(noise.Unit());
        std::vector<float> beatStarts;
        if (layer.beats.empty())
            beatStarts.push_back(start);
        else
            for (float beat : layer.beats) beatStarts.push_back(start + beat * 60.0f / layer.bpm);
        for (size_t hit = 0; hit < beatStarts.size(); ++hit) {
            size_t begin = static_cast<size_t>(std::lround(beatStarts[hit] * kRate));
            if (!recipe.loop && begin >= total) continue;
            double length = layer.length > 0.0f ? layer.length : recipe.seconds - beatStarts[hit];
            size_t count = static_cast<size_t>(std::lround(length * kRate));
            if (!recipe.loop) count = std::min(count, total - begin);
            bool circular = recipe.loop && layer.beats.empty() && begin == 0 && count == total;
            double factor = pitchFactor;
            if (!layer.notes.empty())
                factor *= std::pow(2.0, (layer.notes[hit] - 69.0) / 12.0) * 440.0 / layer.hz;
            float note = layer.notes.empty() ? 0.0f : layer.notes[hit];
            auto cached = rendered.find(note);
            if (!pure || cached == rendered.end() || cached->second.size() != count)
                cached =
                    rendered.insert_or_assign(note, RenderHit(layer, count, factor, noise, circular)).first;
            const std::vector<float>& samples = cached->second;
            // A looping clip is a circle: what runs past its end sounds again at its start. The hit is
            // added in runs that each stay inside the clip, as a division per sample costs more than
            // the rest of the adding.
            for (size_t i = 0; i < samples.size();) {
                size_t at = (begin + i) % total, run = std::min(samples.size() - i, total - at);
                for (size_t k = 0; k < run; ++k) clip[at + k] += samples[i + k];
                i += run;
            }
        }
    }
    // A one-off sound starts from silence over 2 ms, whatever its attack: a sound starting on a
    // step clicks, and the device starts a sound at its full level.
    if (!recipe.loop) {
        size_t ramp = std::min(clip.size(), static_cast<size_t>(kRate * 0.002));
        for (size_t i = 0; i < ramp; ++i) clip[i] *= static_cast<float>(i) / static_cast<float>(ramp);
    }
    float peak = 0.0f;
    for (float s : clip) peak = std::max(peak, std::fabs(s));
    if (peak > 0.0f) {
        float scale = std::pow(10.0f, recipe.peakDb / 20.0f) / peak;
        for (float& s : clip) s *= scale;
    }
    return clip;
}

size_t SoundSynth::SampleCount(const SoundRecipe& recipe) {
    return static_cast<size_t>(std::lround(recipe.seconds * kRate));
}

SoundSynth::Clips SoundSynth::Build(const std::vector<SoundRecipe>& recipes) {
    Clips clips = Deferred(recipes);
    // Recipes are independent and seeded by name, so rendering them side by side changes no sample;
    // it keeps start-up short on a phone's several cores.
    TaskGroup(Prepare(clips)).Wait();
    return clips;
}

SoundSynth::Clips SoundSynth::Deferred(const std::vector<SoundRecipe>& recipes) {
    Clips clips;
    for (const SoundRecipe& recipe : recipes)
        for (int v = 0; v < recipe.variants; ++v) {
            std::string name = recipe.variants > 1 ? recipe.name + "_" + std::to_string(v + 1) : recipe.name;
            // The clip keeps its own copy of the recipe: it may be rendered long after the list is gone.
            clips[recipe.name].push_back(
                std::make_shared<AudioClip>(std::move(name), SampleCount(recipe), kSampleRate,
                                            [recipe, v] { return Render(recipe, v); }));
        }
    return clips;
}

std::vector<std::function<void()>> SoundSynth::Prepare(const Clips& clips) {
    std::vector<std::shared_ptr<const AudioClip>> order;
    for (const auto& [name, variants] : clips) order.insert(order.end(), variants.begin(), variants.end());
    // Longest first: long clips started last would keep one thread busy after the others are done
    // (and the longest, the menu's music, is the first one played).
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a->Length() > b->Length(); });
    std::vector<std::function<void()>> jobs;
    for (std::shared_ptr<const AudioClip>& clip : order) jobs.emplace_back([clip] { clip->Samples(); });
    return jobs;
}

}  // namespace eng
