// The synthesised sounds of the game's content, and how a bad recipe is refused.
#include "engine/audio/SoundSynth.h"
#include "app/ContentPaths.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/TaskGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace {

// Renders the sounds described in the content's sounds.json and judges them by their samples:
// level, share of energy in a band, likeness between takes, pitch and the seam of a loop. The
// tests load the recipes here, pick one by name or walk them all, render a variant and hand the
// samples to the measuring helpers. A failed load is recorded as a test failure and gives an empty
// list, so loops over the recipes run zero times and a lookup by name throws. One test also has
// workers and threads ask for shared clips at the same time. The last suite leaves the content
// file alone and feeds short faulty texts to the parser, comparing the whole error message.
std::vector<eng::SoundRecipe> GameRecipes() {
    std::string error;
    auto recipes = eng::SoundRecipes::Load(ContentPaths::File(ContentPaths::Find(), "sounds.json"), error);
    EXPECT_TRUE(recipes) << error;
    return recipes ? *recipes : std::vector<eng::SoundRecipe>{};
}

// Returns a reference into the caller's vector, so that vector must outlive it; the tests keep it
// in a local for this reason. An unknown name throws, which ends the test as failed instead of
// letting it go on with a wrong sound.
const eng::SoundRecipe& Named(const std::vector<eng::SoundRecipe>& recipes, const std::string& name) {
    auto it = std::find_if(recipes.begin(), recipes.end(), [&](const auto& r) { return r.name == name; });
    if (it == recipes.end()) throw std::runtime_error("no recipe " + name);
    return *it;
}

// Covers the samples in [from, to), with the end clamped to the size, so the defaults take in the
// whole sound. An empty range gives 0.
float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0.0f;
    for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

// Share of the energy above about 2 kHz (four one-pole high-passes in a row): 0.16 % for a 1 kHz
// beep, ten times that and more for a crack.
double HighShare(const std::vector<float>& s) {
    // Each pass keeps about f² / (f² + 2000²) of the power at frequency f. At 1 kHz that is 1/5,
    // and four passes leave 1/625, the 0.16 % given above.
    const double a = 1.0 / (1.0 + 2.0 * 3.14159265 * 2000.0 / eng::SoundSynth::kSampleRate);
    std::vector<double> x(s.begin(), s.end());
    for (int pass = 0; pass < 4; ++pass) {
        // The filter starts from rest on every pass, because each pass takes the previous one's
        // output as a new signal.
        double previousIn = 0.0, previousOut = 0.0;
        for (double& v : x) {
            double out = a * (previousOut + v - previousIn);
            // The raw input has to be saved before the next line overwrites v with the output; the
            // filter works in place.
            previousIn = v;
            v = previousOut = out;
        }
    }
    double high = 0.0, all = 0.0;
    // The high part comes from the filtered copy and the total from the untouched input, so the
    // ratio does not depend on how loud the sound is.
    for (size_t i = 0; i < s.size(); ++i) high += x[i] * x[i], all += double(s[i]) * s[i];
    return high / all;
}

TEST(SoundSynthTest, EveryGameSoundPeaksAtItsLevelAndNeverClips) {
    for (const eng::SoundRecipe& recipe : GameRecipes()) {
        for (int v = 0; v < recipe.variants; ++v) {
            std::vector<float> s = eng::SoundSynth::Render(recipe, v);
            SCOPED_TRACE(recipe.name + " variant " + std::to_string(v));
            ASSERT_EQ(s.size(),
                      static_cast<size_t>(std::lround(recipe.seconds * eng::SoundSynth::kSampleRate)));
            // This has to come before the peak is measured: std::max keeps its first argument when
            // the second is NaN, so Peak would pass over a NaN without a trace.
            ASSERT_TRUE(std::all_of(s.begin(), s.end(), [](float x) { return std::isfinite(x); }));
            // 0.01 dB is about 0.1 % of the amplitude. The parser refuses a peakDb above 0, so a
            // sound that meets its level also stays within full scale.
            EXPECT_NEAR(20.0f * std::log10(Peak(s)), recipe.peakDb, 0.01f);
            // A loop is exempt because its end runs on into its own start, not into silence; its
            // seam has a test of its own below.
            if (!recipe.loop) {
                // Starts and ends at rest: no click when it starts or stops by itself.
                EXPECT_LT(std::fabs(s.front()), 0.01f);
                EXPECT_LT(std::fabs(s.back()), 0.001f);
            }
        }
    }
}

// Energy of a 2nd-order Butterworth high-pass at `hz` over the energy of the whole: a phone's
// speaker gives next to nothing under 300 Hz.
double KeptAbove(const std::vector<float>& s, double hz) {
    // The tangent warps the cutoff for the bilinear transform, so the digital filter has its 3 dB
    // point exactly at hz. It needs hz to be below half the sample rate.
    const double w = std::tan(3.14159265358979 * hz / eng::SoundSynth::kSampleRate);
    const double k = 1.0 / (1.0 + std::sqrt(2.0) * w + w * w);
    const double b0 = k, b1 = -2.0 * k, b2 = k, a1 = 2.0 * (w * w - 1.0) * k, a2 = (1.0 - std::sqrt(2.0) * w + w * w) * k;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0, kept = 0, all = 0;
    for (float v : s) {
        double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The order matters: each older value is filled from the newer one before that is
        // replaced. Swapped, both delays would hold the same sample.
        x2 = x1, x1 = v, y2 = y1, y1 = y;
        kept += y * y, all += double(v) * v;
    }
    // Silence has no energy to lose, so it counts as fully kept, which is 0 dB lost, and the
    // division by zero is avoided.
    return all > 0.0 ? kept / all : 1.0;
}

TEST(SoundSynthTest, EveryEffectKeepsItsCharacterOnAPhonesSpeaker) {
    for (const eng::SoundRecipe& recipe : GameRecipes()) {
        // The lobby music is the one sound allowed its bass: it has a melody and chords above it.
        if (recipe.name == "menu_music") continue;
        for (int v = 0; v < recipe.variants; ++v) {
            SCOPED_TRACE(recipe.name + " variant " + std::to_string(v));
            // The kept share turned into a loss: a quarter of the energy kept is 6.02 dB lost, so
            // the limit asks for just over 25 % above 300 Hz.
            double lostDb = -10.0 * std::log10(KeptAbove(eng::SoundSynth::Render(recipe, v), 300.0));
            EXPECT_LE(lostDb, 6.0);
        }
    }
}

// Largest normalised correlation of the highs (above about 2 kHz) of two takes over small shifts.
double HighCorrelation(const std::vector<float>& a, const std::vector<float>& b) {
    // Only the highs are compared, since a low body shared by two takes would otherwise dominate
    // the sum and make different cracks look alike.
    auto highs = [](const std::vector<float>& s) {
        std::vector<double> x(s.begin(), s.end());
        const double c = 1.0 / (1.0 + 2.0 * 3.14159265 * 2000.0 / eng::SoundSynth::kSampleRate);
        for (int pass = 0; pass < 2; ++pass) {
            double previousIn = 0.0, previousOut = 0.0;
            for (double& v : x) {
                double out = c * (previousOut + v - previousIn);
                previousIn = v;
                v = previousOut = out;
            }
        }
        return x;
    };
    std::vector<double> x = highs(a), y = highs(b);
    double best = 0.0;
    // Tries offsets of up to 480 samples either way, 10 ms at 48 kHz, in steps of 4, so that a
    // take that is merely a delayed copy of another is still found out.
    for (int shift = -480; shift <= 480; shift += 4) {
        // Both energies are summed again for each shift, over the overlapping samples alone. That
        // keeps the result between 0 and 1 however much of the sounds overlaps.
        double xy = 0, xx = 0, yy = 0;
        for (size_t i = 0; i < x.size(); ++i) {
            // Signed on purpose: with a negative shift the index falls below zero at the start,
            // where a size_t would wrap round to a huge value.
            long j = static_cast<long>(i) + shift;
            if (j < 0 || j >= static_cast<long>(y.size())) continue;
            xy += x[i] * y[j], xx += x[i] * x[i], yy += y[j] * y[j];
        }
        // The absolute value makes an inverted copy count as the same take. An overlap in which
        // either sound is silent is skipped, as it would divide by zero.
        if (xx > 0 && yy > 0) best = std::max(best, std::fabs(xy) / std::sqrt(xx * yy));
    }
    return best;
}

TEST(SoundSynthTest, RepeatedSoundsHaveAtLeastFourDistinctTakes) {
    auto recipes = GameRecipes();
    for (const char* name :
         {"crack_light", "crack_heavy", "scream_man", "scream_woman", "footstep", "landing"}) {
        SCOPED_TRACE(name);
        const eng::SoundRecipe& recipe = Named(recipes, name);
        ASSERT_GE(recipe.variants, 4);
        std::vector<std::vector<float>> takes;
        for (int v = 0; v < recipe.variants; ++v) takes.push_back(eng::SoundSynth::Render(recipe, v));
        // Compares every pair once: four takes give six pairs.
        for (size_t i = 0; i < takes.size(); ++i)
            for (size_t j = i + 1; j < takes.size(); ++j) EXPECT_LT(HighCorrelation(takes[i], takes[j]), 0.9) << i << " " << j;
    }
}

TEST(SoundSynthTest, BreaksAreBroadbandCracksThatDieAwayFast) {
    auto recipes = GameRecipes();
    std::vector<float> beep(4800);
    for (size_t i = 0; i < beep.size(); ++i) beep[i] = std::sin(2.0 * 3.14159265 * 1000.0 * i / 48000.0);
    // Calibrates the measure first: a pure 1 kHz tone must stay under 0.2 %, so that the 2 % asked
    // of a crack below really tells a crack from a beep.
    ASSERT_LT(HighShare(beep), 0.002);
    for (const char* name : {"crack_light", "crack_heavy"}) {
        SCOPED_TRACE(name);
        std::vector<float> s = eng::SoundSynth::Render(Named(recipes, name), 0);
        EXPECT_GT(HighShare(s), 0.02) << HighShare(s);
        size_t ms = eng::SoundSynth::kSampleRate / 1000;
        // The window's peak is compared with the peak of the whole sound; the two are equal when
        // the loudest sample lies inside the window.
        EXPECT_GE(Peak(s, 0, 40 * ms), Peak(s) * 0.999f);  // the peak is in the first 40 ms
        EXPECT_LT(Peak(s, 250 * ms), Peak(s) * 0.03f);     // 30 dB down by 250 ms
    }
    // The heavy break carries more of its energy low than the light one.
    auto lowShare = [](const std::vector<float>& s) {
        // Low energy over the sound's own total, so the heavy break cannot win merely by being
        // rendered louder.
        double low = 0.0, all = 0.0, smooth = 0.0;
        for (float x : s) {
            // The cutoff is about 0.02 × 48000 / 2π, or 153 Hz.
            smooth += (x - smooth) * 0.02;  // one-pole low-pass near 150 Hz
            low += smooth * smooth;
            all += x * x;
        }
        return low / all;
    };
    EXPECT_GT(lowShare(eng::SoundSynth::Render(Named(recipes, "crack_heavy"), 0)),
              lowShare(eng::SoundSynth::Render(Named(recipes, "crack_light"), 0)));
}

TEST(SoundSynthTest, LoopingSoundsMeetThemselvesWithoutAJump) {
    for (const eng::SoundRecipe& recipe : GameRecipes()) {
        if (!recipe.loop) continue;
        SCOPED_TRACE(recipe.name);
        std::vector<float> s = eng::SoundSynth::Render(recipe, 0);
        double sumSquares = 0.0;
        for (size_t i = 1; i < s.size(); ++i) sumSquares += (s[i] - s[i - 1]) * (s[i] - s[i - 1]);
        // Root mean square of the steps inside the sound, of which there are one fewer than
        // samples. The step from the last sample back to the first is left out, as it is the one
        // being judged.
        double typicalStep = std::sqrt(sumSquares / (s.size() - 1));
        EXPECT_LT(std::fabs(s.front() - s.back()), 4.0 * typicalStep);
    }
}

TEST(SoundSynthTest, SameRecipeSameSamplesAndVariantsDiffer) {
    auto recipes = GameRecipes();
    const eng::SoundRecipe& crack = Named(recipes, "crack_light");
    ASSERT_GE(crack.variants, 2);
    // Two separate renders must agree sample for sample, so any randomness has to come from the
    // recipe and the variant, not from state carried between calls.
    EXPECT_EQ(eng::SoundSynth::Render(crack, 1), eng::SoundSynth::Render(crack, 1));
    EXPECT_NE(eng::SoundSynth::Render(crack, 0), eng::SoundSynth::Render(crack, 1));
    auto clips = eng::SoundSynth::Build({crack});
    EXPECT_EQ(clips["crack_light"].size(), static_cast<size_t>(crack.variants));
}

// Whoever makes a clip's samples (a worker ahead of time, the first player, several threads at
// once), they are the samples Render gives, and its length is known before they exist.
TEST(SoundSynthTest, ClipsMadeAheadOrOnFirstUseHoldTheSamplesRenderGives) {
    auto recipes = GameRecipes();
    eng::SoundSynth::Clips clips = eng::SoundSynth::Deferred(recipes);
    std::vector<std::shared_ptr<const eng::AudioClip>> all;
    // Flattens the clips by name into one list of shared pointers, so that all threads walk the
    // same clips in the same order.
    for (const auto& [name, variants] : clips) all.insert(all.end(), variants.begin(), variants.end());
    for (const auto& clip : all) EXPECT_GT(clip->Length(), 0.0) << clip->Name();
    // Workers take the jobs while four threads ask for the same clips from the other end.
    eng::TaskGroup ahead(eng::SoundSynth::Prepare(clips), 2);
    std::vector<std::thread> players;
    // Sized before the threads start and not resized afterwards: each thread writes its own slot,
    // so no lock is needed. The slots are read after the joins.
    std::vector<const float*> seen(4);
    for (size_t t = 0; t < seen.size(); ++t)
        players.emplace_back([&all, &seen, t] {
            // Walks backwards to meet the workers part way, which makes it likelier that both want
            // the same clip at once.
            for (auto it = all.rbegin(); it != all.rend(); ++it) (*it)->Samples();
            seen[t] = all.back()->Samples().data();
        });
    for (std::thread& player : players) player.join();
    ahead.Wait();
    // Equal addresses show that the threads were given one buffer; equal contents alone would also
    // pass if each had made its own.
    for (const float* data : seen) EXPECT_EQ(data, seen.front()) << "made once, shared by all";
    for (const eng::SoundRecipe& recipe : recipes)
        for (int v = 0; v < recipe.variants; ++v) {
            const eng::AudioClip& clip = *clips.at(recipe.name).at(static_cast<size_t>(v));
            std::vector<float> rendered = eng::SoundSynth::Render(recipe, v);
            EXPECT_TRUE(clip.Samples() == rendered) << clip.Name();
            EXPECT_EQ(clip.Length(), static_cast<double>(rendered.size()) / eng::SoundSynth::kSampleRate);
        }
}

TEST(SoundSynthTest, TwoBreaksAtOnceDoNotLineTheirSnapsUp) {
    auto recipes = GameRecipes();
    for (const char* name : {"crack_light", "crack_heavy"}) {
        const eng::SoundRecipe& crack = Named(recipes, name);
        ASSERT_GE(crack.variants, 3);
        // The recipe's level as an amplitude: -6 dB becomes about 0.5.
        float single = std::pow(10.0f, crack.peakDb / 20.0f);
        // The close-up break plays two variants together; in phase they would be 6 dB up.
        for (int a = 0; a < crack.variants; ++a)
            for (int b = a + 1; b < crack.variants; ++b) {
                std::vector<float> x = eng::SoundSynth::Render(crack, a),
                                   y = eng::SoundSynth::Render(crack, b);
                // Relies on y being at least as long as x, which holds because a recipe's length
                // is the same for all its variants.
                for (size_t i = 0; i < x.size(); ++i) x[i] += y[i];
                // Perfectly aligned peaks would reach 2.0 times the single level; 1.8 is 5.1 dB
                // up, so some of the snaps' height must miss each other.
                EXPECT_LT(Peak(x), single * 1.8f) << name << " variants " << a << " and " << b;
            }
    }
}

TEST(SoundSynthTest, TheWindIsARushUnderAWhistleNotAHiss) {
    auto recipes = GameRecipes();
    std::vector<float> low = eng::SoundSynth::Render(Named(recipes, "wind_low"), 0);
    std::vector<float> high = eng::SoundSynth::Render(Named(recipes, "wind_high"), 0);
    EXPECT_LT(HighShare(low), 0.002) << "almost nothing above 2 kHz";
    EXPECT_LT(HighShare(high), 0.05);
    // The two limits above would also pass two equally dull winds; this one makes the high wind
    // clearly the brighter.
    EXPECT_GT(HighShare(high), 4.0 * HighShare(low));
    // Its level wobbles slowly: the loudest half second is well over the quietest.
    auto rms = [](const std::vector<float>& s, size_t from, size_t n) {
        double sum = 0.0;
        for (size_t i = from; i < from + n; ++i) sum += double(s[i]) * s[i];
        return std::sqrt(sum / n);
    };
    size_t half = eng::SoundSynth::kSampleRate / 2;
    // Starts at full scale, which the level of a rendered sound does not exceed, so the first half
    // second replaces it.
    double loudest = 0.0, quietest = 1.0;
    // Takes whole half seconds only; a shorter remainder is left out because rms reads exactly n
    // samples.
    for (size_t at = 0; at + half <= low.size(); at += half) {
        loudest = std::max(loudest, rms(low, at, half));
        quietest = std::min(quietest, rms(low, at, half));
    }
    EXPECT_GT(loudest, 1.4 * quietest);
}

// The strongest period between 2 and 12 ms (a voice from about 80 to 500 Hz), in Hz.
double Pitch(const std::vector<float>& s, size_t from, size_t n) {
    // Autocorrelation: the lag at which the sound best matches itself is its period. At 48 kHz the
    // lags 96 to 575 stand for 500 down to about 83 Hz.
    size_t best = 0;
    double bestScore = -1.0;
    for (size_t lag = 96; lag < 576; ++lag) {
        double score = 0.0;
        // Reads up to 575 samples past the window, so the sound must hold at least from + n + 575
        // samples.
        for (size_t i = from; i < from + n; ++i) score += double(s[i]) * s[i + lag];
        // The strict comparison keeps the shorter lag on a tie, so a doubled period that fits
        // equally well does not halve the pitch.
        if (score > bestScore) bestScore = score, best = lag;
    }
    return double(eng::SoundSynth::kSampleRate) / best;
}

TEST(SoundSynthTest, AMansScreamStartsNearAHundredAndFiftyHertzAWomansAnOctaveUpAndBothFall) {
    auto recipes = GameRecipes();
    std::vector<float> man = eng::SoundSynth::Render(Named(recipes, "scream_man"), 0);
    std::vector<float> woman = eng::SoundSynth::Render(Named(recipes, "scream_woman"), 0);
    size_t ms = eng::SoundSynth::kSampleRate / 1000;
    // The window opens 80 ms in, past the onset, and its 60 ms hold nine cycles of a 150 Hz voice.
    double manStart = Pitch(man, 80 * ms, 60 * ms), womanStart = Pitch(woman, 80 * ms, 60 * ms);
    EXPECT_NEAR(manStart, 150.0, 25.0);
    EXPECT_NEAR(womanStart, 300.0, 45.0);
    // With a start of 150 Hz the voice must be under 127.5 Hz one second in.
    EXPECT_LT(Pitch(man, 1000 * ms, 60 * ms), 0.85 * manStart);
    EXPECT_LT(Pitch(woman, 1000 * ms, 60 * ms), 0.85 * womanStart);
    EXPECT_GE(man.size(), 1000 * ms);
    EXPECT_LE(man.size(), 1500 * ms);
}

TEST(SoundSynthTest, TheSpinsRatchetSlowsDownWithTheWheel) {
    auto recipes = GameRecipes();
    const eng::SoundRecipe& spin = Named(recipes, "spin");
    // The ratchet is expected in the first layer. This has to stop the test before the beats are
    // indexed.
    ASSERT_FALSE(spin.layers.front().beats.empty());
    const std::vector<float>& clicks = spin.layers.front().beats;
    // Gaps between neighbouring clicks at the start and at the end, in beats; their ratio does not
    // depend on the tempo.
    float first = clicks[1] - clicks[0], last = clicks.back() - clicks[clicks.size() - 2];
    EXPECT_GT(last, 10.0f * first);
    EXPECT_TRUE(std::is_sorted(clicks.begin(), clicks.end()));
    // It lasts as long as the wheel turns (5 s) and stops when the wheel stops.
    EXPECT_FALSE(spin.loop);
    // A beat lasts 60 / bpm seconds, so at 120 bpm a last click on beat 10 would fall at 5 s.
    EXPECT_NEAR(clicks.back() * 60.0f / spin.layers.front().bpm, 5.0f, 0.05f);
}

// One faulty text and the full message it must give. The name becomes part of the test's name, so
// it has to be unique and made of letters, digits or underscores.
struct BadRecipe {
    const char* name;
    const char* text;
    const char* error;
};

class SoundRecipeErrorTest : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(SoundRecipeErrorTest, NamesTheFileAndTheEntry) {
    std::string error;
    // The file name is passed only for use in the message; the text itself comes from the case,
    // and nothing is read from disk.
    EXPECT_FALSE(eng::SoundRecipes::Parse(GetParam().text, "sounds.json", error));
    EXPECT_EQ(error, GetParam().error);
}

// The messages are compared whole, so rewording one in the parser means changing it here.
// Inaudible puts a good layer before the bad one, so its layers[1] shows that layers are counted
// from zero and that the right one is named.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundRecipeErrorTest,
    ::testing::Values(
        BadRecipe{"NotJson", "{", "sounds.json: not a JSON object"},
        BadRecipe{"NoSounds", "{\"sound\": {}}",
                  "sounds.json: \"sounds\" must be an object of sound names to recipes"},
        BadRecipe{"NoLength", R"({"sounds": {"pop": {"layers": [{"type": "noise"}]}}})",
                  "sounds.json: sounds.pop.seconds: missing"},
        BadRecipe{"NoLayers", R"({"sounds": {"pop": {"seconds": 1, "layers": []}}})",
                  "sounds.json: sounds.pop.layers: must be a list of at least one layer"},
        BadRecipe{"UnknownLayer", R"({"sounds": {"pop": {"seconds": 1, "layers": [{"type": "boom"}]}}})",
                  "sounds.json: sounds.pop.layers[0].type: must be one of noise, crackle, tone, voice"},
        BadRecipe{
            "Inaudible",
            R"({"sounds": {"pop": {"seconds": 1, "layers": [{"type": "tone"}, {"type": "tone", "hz": 5}]}}})",
            "sounds.json: sounds.pop.layers[1].hz: must be a number from 10 to 20000"},
        BadRecipe{"Misspelt",
                  R"({"sounds": {"pop": {"seconds": 1, "layers": [{"type": "tone", "gian": 1}]}}})",
                  "sounds.json: sounds.pop.layers[0]: unknown field \"gian\""},
        BadRecipe{
            "BadFilter",
            R"({"sounds": {"pop": {"seconds": 1, "layers": [{"type": "noise", "filter": {"type": "comb"}}]}}})",
            "sounds.json: sounds.pop.layers[0].filter.type: must be one of lowpass, highpass, bandpass"},
        BadRecipe{"NotesWithoutBeats",
                  R"({"sounds": {"pop": {"seconds": 1, "layers": [{"type": "tone", "bpm": 120, "length": 0.1,
                      "beats": [0, 1], "notes": [60]}]}}})",
                  "sounds.json: sounds.pop.layers[0].notes: must give one note per beat"},
        BadRecipe{"VoiceWithoutFormants",
                  R"({"sounds": {"aah": {"seconds": 1, "layers": [{"type": "voice"}]}}})",
                  "sounds.json: sounds.aah.layers[0].formants: a voice needs them"},
        BadRecipe{
            "OddOrder",
            R"({"sounds": {"pop": {"seconds": 1, "layers": [{"type": "noise", "filter": {"type": "lowpass",
                      "order": 3}}]}}})",
            "sounds.json: sounds.pop.layers[0].filter.order: must be 2, 4, 6 or 8"},
        BadRecipe{"LongJitter",
                  R"({"sounds": {"pop": {"seconds": 1, "jitter": 0.5, "layers": [{"type": "noise"}]}}})",
                  "sounds.json: sounds.pop.jitter: must be a number from 0 to 0.1"},
        BadRecipe{"TooLoud",
                  R"({"sounds": {"pop": {"seconds": 1, "peakDb": 3, "layers": [{"type": "noise"}]}}})",
                  "sounds.json: sounds.pop.peakDb: must be a number from -60 to 0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
