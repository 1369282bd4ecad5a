// What the loopback device renders: the samples a player would hear, frame by frame.
#include "fixtures/TestScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr int kFrame = kRate / 60;  // samples per 1/60 s frame

std::shared_ptr<const eng::AudioClip> Sine(float seconds, float amplitude, float hz = 1000.0f) {
    std::vector<float> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i) / kRate);
    return std::make_shared<eng::AudioClip>("sine", std::move(samples), kRate);
}

// A headless runtime whose every rendered sample lands in `heard` (interleaved stereo).
struct Loopback {
    TestScene scene;
    eng::Runtime& runtime = *scene;
    std::vector<float> heard;
    Loopback() {
        runtime.GetAudio().SetSink([this](const float* stereo, int frames) {
            heard.insert(heard.end(), stereo, stereo + frames * 2);
        });
    }
    eng::AudioSource* Source(std::shared_ptr<const eng::AudioClip> clip) {
        auto* source = eng::SceneObject::Create("Source")->AddComponent<eng::AudioSource>();
        source->clip = std::move(clip);
        return source;
    }
    // Peak of one channel (0 left, 1 right) over frames [from, to) of what was heard.
    float Peak(size_t from, size_t to, int channel) const {
        float peak = 0.0f;
        for (size_t i = from; i < to && i * 2 + 1 < heard.size(); ++i)
            peak = std::max(peak, std::fabs(heard[i * 2 + channel]));
        return peak;
    }
    size_t Frames() const { return heard.size() / 2; }
};

float Db(float ratio) { return 20.0f * std::log10(ratio); }

TEST(AudioPlaybackTest, ClipPlayedInAFrameIsHeardInThatFramesSamples) {
    Loopback loop;
    loop.runtime.RunFrames(3);
    ASSERT_EQ(loop.Frames(), 3u * kFrame);
    EXPECT_EQ(loop.Peak(0, loop.Frames(), 0), 0.0f);
    eng::AudioSource* source = loop.Source(Sine(0.5f, 0.5f));
    source->Play();
    loop.runtime.RunFrames(1);
    // The frame's block starts with the sound, at the same level on both sides for a centred sound.
    float left = loop.Peak(3 * kFrame, 3 * kFrame + 100, 0);
    float right = loop.Peak(3 * kFrame, 3 * kFrame + 100, 1);
    EXPECT_GT(left, 0.5f * 0.5f);  // within 6 dB of the clip's own peak: the centre's pan law
    EXPECT_LE(left, 0.5f);
    EXPECT_NEAR(left, right, 1e-4f);
    EXPECT_TRUE(source->IsPlaying());
    // It ends with its clip, and the voice is free again.
    loop.runtime.RunFor(0.6);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(loop.Peak(loop.Frames() - kFrame, loop.Frames(), 0), 0.0f);
}

struct LevelCase {
    const char* name;
    std::function<void(eng::Runtime&, eng::AudioSource&)> setUp;
    float expectedDb;  // relative to the same clip at full volume; -inf for silence
};

class AudioLevelTest : public ::testing::TestWithParam<LevelCase> {};

float HeardPeak(const std::function<void(eng::Runtime&, eng::AudioSource&)>& setUp) {
    Loopback loop;
    eng::AudioSource* source = loop.Source(Sine(0.5f, 0.5f));
    if (setUp) setUp(loop.runtime, *source);
    source->Play();
    loop.runtime.RunFrames(6);
    return loop.Peak(kFrame, 6 * kFrame, 0);
}

TEST_P(AudioLevelTest, GroupsAndVolumesSetTheLevelHeard) {
    float reference = HeardPeak(nullptr);
    ASSERT_GT(reference, 0.1f);
    float peak = HeardPeak(GetParam().setUp);
    if (std::isinf(GetParam().expectedDb))
        EXPECT_EQ(peak, 0.0f);
    else
        EXPECT_NEAR(Db(peak / reference), GetParam().expectedDb, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioLevelTest,
    ::testing::Values(
        LevelCase{"HalfVolume", [](eng::Runtime&, eng::AudioSource& s) { s.volume = 0.5f; }, -6.02f},
        LevelCase{
            "SfxGroupDown6Db",
            [](eng::Runtime& r, eng::AudioSource&) { r.GetAudio().Mixer().SetFloat("SFXVolume", -6.0f); },
            -6.0f},
        LevelCase{"MasterAndSfxAddUp",
                  [](eng::Runtime& r, eng::AudioSource&) {
                      r.GetAudio().Mixer().SetFloat("SFXVolume", -3.0f);
                      r.GetAudio().Mixer().SetFloat("MasterVolume", -9.0f);
                  },
                  -12.0f},
        LevelCase{
            "SfxMutedAt80Db",
            [](eng::Runtime& r, eng::AudioSource&) { r.GetAudio().Mixer().SetFloat("SFXVolume", -80.0f); },
            -INFINITY},
        LevelCase{
            "MasterMuted",
            [](eng::Runtime& r, eng::AudioSource&) { r.GetAudio().Mixer().SetFloat("MasterVolume", -80.0f); },
            -INFINITY},
        LevelCase{
            "MusicMutedLeavesSfx",
            [](eng::Runtime& r, eng::AudioSource&) { r.GetAudio().Mixer().SetFloat("MusicVolume", -80.0f); },
            0.0f},
        LevelCase{"MusicSourceInMutedMusic",
                  [](eng::Runtime& r, eng::AudioSource& s) {
                      s.outputGroup = eng::AudioMixerGroup::Music;
                      r.GetAudio().Mixer().SetFloat("MusicVolume", -80.0f);
                  },
                  -INFINITY},
        LevelCase{"SourceMuted", [](eng::Runtime&, eng::AudioSource& s) { s.mute = true; }, -INFINITY},
        LevelCase{"FarAwayInTheWorld",
                  [](eng::Runtime&, eng::AudioSource& s) {
                      eng::SceneObject::Create("Ears")->AddComponent<eng::AudioListener>();
                      s.spatialBlend = 1.0f;
                      s.minDistance = 1.0f;
                      s.GetTransform().SetPosition({0.0f, 0.0f, 10.0f});  // straight ahead
                  },
                  -20.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioPlaybackTest, MixerLevelChangedWhilePlayingTakesEffectNextFrame) {
    Loopback loop;
    eng::AudioSource* source = loop.Source(Sine(1.0f, 0.5f));
    source->loop = true;
    source->Play();
    loop.runtime.RunFrames(2);
    EXPECT_GT(loop.Peak(kFrame, 2 * kFrame, 0), 0.1f);
    loop.runtime.GetAudio().Mixer().SetFloat("SFXVolume", -80.0f);
    loop.runtime.RunFrames(3);
    // The device ramps a gain change over a few milliseconds; the frame after is silent.
    EXPECT_EQ(loop.Peak(3 * kFrame, 5 * kFrame, 0), 0.0f);
    EXPECT_TRUE(source->IsPlaying());
}

TEST(AudioPlaybackTest, SoundToTheListenersRightIsLouderOnTheRight) {
    Loopback loop;
    auto* ears = eng::SceneObject::Create("Ears");
    ears->AddComponent<eng::AudioListener>();
    // Turned to look along +x: a sound at -z is then on the listener's right.
    ears->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    eng::AudioSource* source = loop.Source(Sine(0.5f, 0.5f));
    source->spatialBlend = 1.0f;
    source->GetTransform().SetPosition({0.0f, 0.0f, -3.0f});
    source->Play();
    loop.runtime.RunFrames(3);
    EXPECT_GT(Db(loop.Peak(kFrame, 3 * kFrame, 1) / loop.Peak(kFrame, 3 * kFrame, 0)), 6.0f);

    eng::AudioSource* flat = loop.Source(Sine(0.5f, 0.5f));
    flat->panStereo = -1.0f;
    source->Stop();
    flat->Play();
    loop.runtime.RunFrames(3);
    EXPECT_GT(Db(loop.Peak(4 * kFrame, 6 * kFrame, 0) / loop.Peak(4 * kFrame, 6 * kFrame, 1)), 6.0f);
}

TEST(AudioPlaybackTest, LoopingClipRunsOnWithoutAJumpAtTheLoopPoint) {
    // A slow sine of a whole number of cycles: any lost or doubled sample at the seam is a jump.
    Loopback loop;
    eng::AudioSource* source = loop.Source(Sine(0.1f, 0.5f, 50.0f));
    source->loop = true;
    source->Play();
    loop.runtime.RunFor(0.5);
    ASSERT_TRUE(source->IsPlaying());
    float largestStep = 0.0f;
    for (size_t i = 1; i < loop.Frames(); ++i)
        largestStep = std::max(largestStep, std::fabs(loop.heard[i * 2] - loop.heard[i * 2 - 2]));
    // The steepest step of the sine itself is amplitude × 2π × 50 / 48000 (before the pan law).
    EXPECT_LT(largestStep, 0.5f * 2.0f * 3.14159265f * 50.0f / kRate * 1.05f);
    EXPECT_GT(loop.Peak(loop.Frames() - kFrame, loop.Frames(), 0), 0.2f);
}

TEST(AudioPlaybackTest, PauseHoldsThePlaceAndIsSilent) {
    Loopback loop;
    eng::AudioSource* source = loop.Source(Sine(1.0f, 0.5f));
    source->Play();
    loop.runtime.RunFrames(6);
    double before = source->Time();
    EXPECT_NEAR(before, 0.1, 0.01);
    source->Pause();
    loop.runtime.RunFrames(30);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    EXPECT_DOUBLE_EQ(source->Time(), before);
    EXPECT_EQ(loop.Peak(loop.Frames() - 20 * kFrame, loop.Frames(), 0), 0.0f);
    source->UnPause();
    loop.runtime.RunFrames(6);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), before + 0.1, 0.01);
}

TEST(AudioPlaybackTest, WhenVoicesRunOutTheLeastImportantSoundGivesWay) {
    Loopback loop;
    std::vector<eng::AudioSource*> standard;
    for (int i = 0; i < eng::AudioDevice::kVoices; ++i) {
        standard.push_back(loop.Source(Sine(2.0f, 0.01f)));
        standard.back()->loop = true;
        standard.back()->Play();
        loop.runtime.RunFrames(1);
    }
    auto playing = [&] {
        return std::count_if(standard.begin(), standard.end(), [](auto* s) { return s->IsPlaying(); });
    };
    ASSERT_EQ(playing(), eng::AudioDevice::kVoices);

    // Less important than all of them: it does not play, and nothing else stops.
    eng::AudioSource* minor = loop.Source(Sine(0.5f, 0.5f));
    minor->priority = 256;
    minor->Play();
    EXPECT_FALSE(minor->IsPlaying());
    EXPECT_EQ(playing(), eng::AudioDevice::kVoices);

    // More important: it takes the voice of the oldest standard sound, and it is heard.
    eng::AudioSource* major = loop.Source(Sine(0.5f, 0.5f));
    major->priority = 0;
    major->Play();
    loop.runtime.RunFrames(2);
    EXPECT_TRUE(major->IsPlaying());
    EXPECT_FALSE(standard.front()->IsPlaying());
    EXPECT_EQ(playing(), eng::AudioDevice::kVoices - 1);
    EXPECT_GT(loop.Peak(loop.Frames() - kFrame, loop.Frames(), 0), 0.2f);

    // An equal newcomer replaces the oldest of its equals, never the important one.
    eng::AudioSource* another = loop.Source(Sine(0.5f, 0.01f));
    another->Play();
    EXPECT_TRUE(another->IsPlaying());
    EXPECT_TRUE(major->IsPlaying());
    EXPECT_FALSE(standard[1]->IsPlaying());
}

TEST(AudioPlaybackTest, RendersExactlyTheFramesOfTheGameClock) {
    Loopback loop;
    // Frame times that are no whole number of samples still add up to the second.
    int64_t before = loop.runtime.GetAudio().RenderedFrames();
    for (int i = 0; i < 7; ++i) loop.runtime.Frame(1.0 / 7.0);
    EXPECT_EQ(loop.runtime.GetAudio().RenderedFrames() - before, kRate);
    EXPECT_EQ(loop.Frames(), static_cast<size_t>(kRate));
}

TEST(AudioPlaybackTest, AStoppedSoundFadesOutOverOneFrameInsteadOfCuttingOff) {
    Loopback loop;
    eng::AudioSource* source = loop.Source(Sine(2.0f, 0.5f));
    source->Play();
    loop.runtime.RunFrames(3);
    size_t stop = loop.Frames();
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    loop.runtime.RunFrames(1);
    // A 1 kHz sine peaks in every 48 samples: near full at the frame's start, half way down in its
    // middle, near zero at its end.
    auto peakAt = [&](size_t at) { return loop.Peak(stop + at, stop + at + 48, 0); };
    float start = peakAt(0);
    EXPECT_GT(start, 0.25f);
    EXPECT_NEAR(peakAt(kFrame / 2 - 24), 0.5f * start, 0.1f * start);
    EXPECT_LT(peakAt(kFrame - 48), 0.1f * start);
    loop.runtime.RunFrames(2);
    EXPECT_EQ(loop.Peak(stop + kFrame, loop.Frames(), 0), 0.0f);
    // Its voice is free again: all 32 can be taken.
    std::vector<eng::AudioSource*> others;
    for (int i = 0; i < eng::AudioDevice::kVoices; ++i) {
        others.push_back(loop.Source(Sine(1.0f, 0.01f)));
        others.back()->Play();
    }
    EXPECT_TRUE(std::all_of(others.begin(), others.end(), [](auto* s) { return s->IsPlaying(); }));
}

TEST(AudioPlaybackTest, AOneShotPlaysOverTheSourcesOwnSoundAndStopsWithIt) {
    Loopback loop;
    eng::AudioSource* source = loop.Source(Sine(2.0f, 0.25f));
    source->loop = true;
    source->Play();
    loop.runtime.RunFrames(3);
    float alone = loop.Peak(loop.Frames() - kFrame, loop.Frames(), 0);
    source->PlayOneShot(Sine(1.0f, 0.25f));
    source->PlayOneShot(Sine(1.0f, 0.25f));
    loop.runtime.RunFrames(3);
    EXPECT_GT(loop.Peak(loop.Frames() - kFrame, loop.Frames(), 0), 2.5f * alone) << "three in phase";
    source->Stop();
    loop.runtime.RunFrames(3);
    EXPECT_EQ(loop.Peak(loop.Frames() - kFrame, loop.Frames(), 0), 0.0f);
}

TEST(AudioPlaybackTest, DestroyedSourceFallsSilentAndFreesItsVoice) {
    Loopback loop;
    eng::AudioSource* source = loop.Source(Sine(1.0f, 0.5f));
    source->Play();
    loop.runtime.RunFrames(2);
    eng::SceneObject::Destroy(&source->Owner());
    loop.runtime.RunFrames(3);
    EXPECT_EQ(loop.Peak(loop.Frames() - kFrame, loop.Frames(), 0), 0.0f);
}

}  // namespace

namespace {

TEST(AudioPlaybackTest, WhileADuckingSourcePlaysTheGameStepsBackAboutTenDecibels) {
    Loopback loop;
    eng::AudioSource* game = loop.Source(Sine(4.0f, 0.2f));
    game->loop = true;
    game->Play();
    eng::AudioSource* music = loop.Source(Sine(4.0f, 0.2f, 300.0f));
    music->outputGroup = eng::AudioMixerGroup::Music;
    music->loop = true;
    music->Play();
    loop.runtime.RunFor(0.3);
    float before = loop.Peak(loop.Frames() - kFrame, loop.Frames(), 0);
    eng::AudioSource* ad = loop.Source(Sine(0.8f, 0.0f));  // silent: only the game is measured
    ad->outputGroup = eng::AudioMixerGroup::Master;
    ad->ducksOthers = true;
    ad->Play();
    loop.runtime.RunFrames(1);
    EXPECT_GT(Db(loop.Peak(loop.Frames() - kFrame, loop.Frames(), 0) / before), -6.0f) << "a ramp, not a step";
    loop.runtime.RunFor(0.4);
    EXPECT_NEAR(Db(loop.Peak(loop.Frames() - kFrame, loop.Frames(), 0) / before), -10.0f, 1.0f);
    loop.runtime.RunFor(1.2);  // the ad has ended
    EXPECT_NEAR(Db(loop.Peak(loop.Frames() - kFrame, loop.Frames(), 0) / before), 0.0f, 0.5f);
}

TEST(AudioPlaybackTest, ALoopStartsWithARampNotAStep) {
    Loopback loop;
    eng::AudioSource* wind = loop.Source(Sine(1.0f, 0.5f, 500.0f));
    wind->loop = true;
    loop.runtime.RunFrames(1);
    wind->Play();
    loop.runtime.RunFrames(3);
    // Sample to sample, the rise never jumps by more than a loud 500 Hz wave would by itself.
    float biggestStep = 0.0f;
    for (size_t i = kFrame + 1; i < 3 * kFrame; ++i)
        biggestStep = std::max(biggestStep, std::fabs(loop.heard[2 * i] - loop.heard[2 * (i - 1)]));
    EXPECT_LT(biggestStep, 0.5f * 2.0f * 3.14159265f * 500.0f / kRate * 1.05f);
    float first = loop.Peak(kFrame, kFrame + 100, 0);
    float settled = loop.Peak(3 * kFrame, 4 * kFrame, 0);
    EXPECT_LT(first, 0.25f * settled) << "it begins quietly";
    EXPECT_GT(settled, 0.25f);
}

}  // namespace
