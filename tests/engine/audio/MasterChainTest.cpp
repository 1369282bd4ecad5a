// The master chain on the mix: its make-up gain, and a limiter that no combination of sounds gets
// past, between the samples as well as on them.
#include "engine/audio/MasterChain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 48000;

float Db(double ratio) { return static_cast<float>(20.0 * std::log10(ratio)); }

// Interleaved stereo of `frames` frames from a function of the frame and the channel.
template <class F> std::vector<float> Stereo(int frames, F f) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < 2; ++c) out[2 * i + c] = static_cast<float>(f(i, c));
    return out;
}

// The chain's output, fed in blocks of a 60 Hz frame as the game feeds it.
std::vector<float> Through(eng::MasterChain& chain, std::vector<float> samples) {
    for (size_t at = 0; at < samples.size(); at += 800 * 2)
        chain.Process(samples.data() + at, static_cast<int>(std::min<size_t>(800, (samples.size() - at) / 2)));
    return samples;
}

// The peak of the reconstructed wave, by 8× interpolation with a long windowed sinc.
double TruePeak(const std::vector<float>& stereo) {
    const int half = 32, up = 8;
    double peak = 0.0;
    size_t frames = stereo.size() / 2;
    for (int c = 0; c < 2; ++c)
        for (size_t i = half; i + half < frames; ++i)
            for (int p = 0; p < up; ++p) {
                double t = static_cast<double>(p) / up, v = 0.0;
                for (int k = -half + 1; k <= half; ++k) {
                    double x = k - t;
                    double sinc = std::fabs(x) < 1e-9 ? 1.0 : std::sin(kPi * x) / (kPi * x);
                    double window = 0.5 + 0.5 * std::cos(kPi * x / half);
                    v += stereo[2 * (i + k) + c] * sinc * window;
                }
                peak = std::max(peak, std::fabs(v));
            }
    return peak;
}

TEST(MasterChainTest, NoCombinationOfSoundsGetsPastTheCeilingOnOrBetweenTheSamples) {
    struct Case {
        const char* name;
        double (*f)(int, int);
    };
    const Case cases[] = {
        // Seven screams at once: seven loud voices a little apart in pitch, each near full scale.
        {"SevenScreams",
         [](int i, int c) {
             double sum = 0.0;
             for (int v = 0; v < 7; ++v) sum += 0.9 * std::sin(2 * kPi * (300 + 37 * v + 11 * c) * i / kRate);
             return sum;
         }},
        // A quarter of the sample rate at 45° phase: every sample sits 3 dB under the wave's peaks.
        {"PeaksBetweenSamples", [](int i, int) { return 1.2 * std::sin(2 * kPi * 0.25 * i + kPi / 4); }},
        // An explosion's step over cracks: a full-scale jump on loud high noise.
        {"StepOverCracks",
         [](int i, int c) {
             uint32_t h = static_cast<uint32_t>(i * 2654435761u + c * 40503u);
             double noise = (h >> 8) / double(1 << 24) * 2.0 - 1.0;
             return (i > 9000 ? 3.0 : 0.0) + 2.0 * noise;
         }},
        // Lone one-sample clicks on a quiet bed: the limiter wakes for each within its window.
        {"ClicksOnAQuietBed",
         [](int i, int c) {
             double bed = 0.03 * std::sin(2 * kPi * (220 + 30 * c) * i / kRate);
             return bed + (i % 3001 == 1500 + 7 * c ? 0.3 : 0.0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::MasterChain chain;
        chain.SetEnabled(true);
        chain.SetGainDb(16.0f);
        chain.SetCeilingDb(-1.0f);
        std::vector<float> out = Through(chain, Stereo(kRate / 2, c.f));
        float sampled = 0.0f;
        for (float s : out) sampled = std::max(sampled, std::fabs(s));
        EXPECT_LE(Db(sampled), -1.0f);
        EXPECT_LE(Db(TruePeak(out)), -0.95f);
        EXPECT_GT(Db(TruePeak(out)), -2.5f) << "held down to the ceiling, not far under it";
    }
}

TEST(MasterChainTest, AQuietMixOnlyGetsTheGainAndALatencyOfAMillisecond) {
    eng::MasterChain chain;
    chain.SetEnabled(true);
    chain.SetGainDb(12.0f);
    auto in = Stereo(4000, [](int i, int c) { return 0.05 * std::sin(2 * kPi * (440 + 100 * c) * i / kRate); });
    std::vector<float> out = Through(chain, in);
    const float gain = std::pow(10.0f, 12.0f / 20.0f);
    for (size_t i = eng::MasterChain::kLatency; i < 4000; ++i)
        for (int c = 0; c < 2; ++c)
            ASSERT_NEAR(out[2 * i + c], in[2 * (i - eng::MasterChain::kLatency) + c] * gain, 1e-5f) << i;
    EXPECT_EQ(chain.GainReductionDb(), 0.0f);
    EXPECT_LE(eng::MasterChain::kLatency, kRate / 1000 + 8);
}

TEST(MasterChainTest, AfterALoudHitTheLevelComesBackWithinAFewTenthsOfASecond) {
    eng::MasterChain chain;
    chain.SetEnabled(true);
    chain.SetGainDb(16.0f);
    auto in = Stereo(kRate, [](int i, int) {
        double level = i < 2400 ? 1.0 : 0.02;  // a 50 ms crack, then the wind
        return level * std::sin(2 * kPi * 700 * i / kRate);
    });
    Through(chain, std::vector<float>(in.begin(), in.begin() + 2 * 4800));
    EXPECT_LT(chain.GainReductionDb(), -6.0f) << "held down just after the hit";
    Through(chain, std::vector<float>(in.begin() + 2 * 4800, in.end()));
    EXPECT_GT(chain.GainReductionDb(), -0.1f) << "back to full gain";
}

TEST(MasterChainTest, SwitchedOffItLeavesEverySampleAsItWas) {
    eng::MasterChain chain;
    chain.SetGainDb(20.0f);
    auto in = Stereo(2000, [](int i, int) { return std::sin(i * 0.3); });
    EXPECT_EQ(Through(chain, in), in);
}

}  // namespace
