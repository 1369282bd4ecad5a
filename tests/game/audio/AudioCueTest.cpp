// Sound requests and cue data: keys, clip sequencing, the request channel and configurations.
#include "fixtures/TestScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Logger.h"
#include "game/audio/AudioConfigurationSO.h"
#include "game/audio/AudioCueEventChannelSO.h"
#include "game/audio/AudioCueSO.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// 480 samples at 48,000 a second make 10 ms of constant level. Each call allocates a new clip, so
// clips that share a name still differ by pointer.
std::shared_ptr<const eng::AudioClip> Clip(const char* name) {
    return std::make_shared<eng::AudioClip>(name, std::vector<float>(480, 0.1f), 48000);
}

AudioClipsGroup Group(SequenceMode mode, int clips) {
    AudioClipsGroup group;
    group.sequenceMode = mode;
    for (int i = 0; i < clips; ++i) group.audioClips.push_back(Clip("clip"));
    return group;
}

// Compares pointers, not names, since Group names all its clips alike. Returns -1 for a clip that
// is not in the group, which no expected order contains.
int IndexOf(const AudioClipsGroup& group, const std::shared_ptr<const eng::AudioClip>& clip) {
    for (size_t i = 0; i < group.audioClips.size(); ++i)
        if (group.audioClips[i] == clip) return static_cast<int>(i);
    return -1;
}

TEST(AudioCueKeyTest, EqualWhenSerialAndCueAgree) {
    AudioCueSO a, b;
    EXPECT_EQ((AudioCueKey{5, &a}), (AudioCueKey{5, &a}));
    EXPECT_NE((AudioCueKey{5, &a}), (AudioCueKey{5, &b}));
    EXPECT_NE((AudioCueKey{5, &a}), (AudioCueKey{6, &a}));
    EXPECT_EQ(AudioCueKey::Invalid, (AudioCueKey{-1, nullptr}));
    // Being invalid takes both parts: a serial of -1 with a cue attached is a different key.
    EXPECT_NE(AudioCueKey::Invalid, (AudioCueKey{-1, &a}));
}

TEST(AudioClipsGroupTest, OneClipIsAlwaysThatClipInEveryModeAndLeavesTheStateAlone) {
    TestScene scene;
    for (SequenceMode mode :
         {SequenceMode::Random, SequenceMode::RandomNoImmediateRepeat, SequenceMode::Sequential}) {
        AudioClipsGroup group = Group(mode, 1);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(group.GetNextClip(), group.audioClips[0]);
        // Both positions still hold -1 after three requests, so the single clip is handed out
        // without touching the sequence state.
        EXPECT_EQ(group.NextClipToPlay(), -1);
        EXPECT_EQ(group.LastClipPlayed(), -1);
    }
}

TEST(AudioClipsGroupTest, SequentialRunsInOrderFromTheFirstAndWraps) {
    TestScene scene;
    AudioClipsGroup group = Group(SequenceMode::Sequential, 3);
    std::vector<int> order;
    // Five requests on three clips run past the end once: 0, 1, 2, then 0 and 1 again.
    for (int i = 0; i < 5; ++i) order.push_back(IndexOf(group, group.GetNextClip()));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST(AudioClipsGroupTest, NoImmediateRepeatOfTwoAlternatesAndRandomMayRepeat) {
    TestScene scene;
    AudioClipsGroup alternating = Group(SequenceMode::RandomNoImmediateRepeat, 2);
    int previous = IndexOf(alternating, alternating.GetNextClip());
    // With two clips and no immediate repeat there is one choice left each time, so every draw
    // must differ from the one before, whatever the random numbers are.
    for (int i = 0; i < 20; ++i) {
        int next = IndexOf(alternating, alternating.GetNextClip());
        EXPECT_NE(next, previous);
        previous = next;
    }
    AudioClipsGroup random = Group(SequenceMode::Random, 2);
    bool repeated = false;
    previous = IndexOf(random, random.GetNextClip());
    // Plain random may pick the same clip twice running. With two equally likely clips, 64 draws
    // without a single repeat have a chance of one in 2^64, so the loop can demand one without
    // failing by bad luck; it ends at the first repeat.
    for (int i = 0; i < 64 && !repeated; ++i) {
        int next = IndexOf(random, random.GetNextClip());
        repeated = next == previous;
        previous = next;
    }
    EXPECT_TRUE(repeated);
}

TEST(AudioCueSOTest, GetClipsTakesOneClipFromEveryGroupAndAdvancesThemAll) {
    TestScene scene;
    AudioCueSO cue;
    for (int i = 0; i < 3; ++i) cue._audioClipGroups.push_back(Group(SequenceMode::Sequential, 2));
    auto first = cue.GetClips();
    ASSERT_EQ(first.size(), 3u);
    // The second call comes before any check so that both results can be compared group by group.
    // If only the first group moved on, second[1] and second[2] would still be clip 0.
    auto second = cue.GetClips();
    for (size_t g = 0; g < 3; ++g) {
        EXPECT_EQ(IndexOf(cue._audioClipGroups[g], first[g]), 0);
        EXPECT_EQ(IndexOf(cue._audioClipGroups[g], second[g]), 1);
    }
}

TEST(AudioCueEventChannelTest, UnheardRequestsWarnAndAnswerInvalidOrFalse) {
    TestScene scene;
    AudioCueEventChannelSO channel;
    AudioCueSO cue;
    eng::Logger::ClearCapture();
    // With no listener there is nobody to make a key, so play answers with the invalid one while
    // the other four requests answer false.
    EXPECT_EQ(channel.RaisePlayEvent(&cue, nullptr, {}), AudioCueKey::Invalid);
    EXPECT_FALSE(channel.RaiseStopEvent(AudioCueKey::Invalid));
    EXPECT_FALSE(channel.RaiseFinishEvent(AudioCueKey::Invalid));
    EXPECT_FALSE(channel.RaisePauseEvent(AudioCueKey::Invalid));
    EXPECT_FALSE(channel.RaiseResumeEvent(AudioCueKey::Invalid));
    // The five warnings differ in one word, so each request is looked up by its own text; a
    // channel that reported the wrong kind would fail here.
    for (const char* request : {"play", "stop", "finish", "pause", "resume"})
        EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Warning,
                                          std::string("An AudioCue ") + request +
                                              " event was requested, but nobody picked it up."))
            << request;
}

TEST(AudioCueEventChannelTest, HeardRequestsAnswerWithTheLastListener) {
    TestScene scene;
    AudioCueEventChannelSO channel;
    AudioCueSO cue;
    // Only the addresses of these two are used: they identify the listeners, so that one can be
    // removed later without touching the other.
    int first = 0, second = 0;
    channel.OnAudioCuePlayRequested.Add(&first, [](AudioCueSO* c, const AudioConfigurationSO*, glm::vec3) {
        return AudioCueKey{1, c};
    });
    channel.OnAudioCuePlayRequested.Add(&second, [](AudioCueSO* c, const AudioConfigurationSO*, glm::vec3) {
        return AudioCueKey{2, c};
    });
    // Answers true for serial 2 alone, which shows that the key reaches the listener unchanged and
    // that its answer comes back.
    channel.OnAudioCueFinishRequested.Add(&first, [](AudioCueKey key) { return key.Value == 2; });
    eng::Logger::ClearCapture();
    // Both play listeners are attached; the answer is that of the one added second, so the serial
    // is 2.
    EXPECT_EQ(channel.RaisePlayEvent(&cue, nullptr, {}), (AudioCueKey{2, &cue}));
    EXPECT_TRUE(channel.RaiseFinishEvent(AudioCueKey{2, &cue}));
    // The finish request tests its own slot: the empty stop slot still warns.
    EXPECT_FALSE(channel.RaiseStopEvent(AudioCueKey{2, &cue}));
    // Play and finish were heard, so the single warning is the stop request's.
    EXPECT_EQ(eng::Logger::Count(eng::LogType::Warning), 1);
    channel.OnAudioCuePlayRequested.Remove(&second);
    // With the second listener gone, the first one's answer gets through again.
    EXPECT_EQ(channel.RaisePlayEvent(&cue, nullptr, {}).Value, 1);
}

TEST(AudioConfigurationSOTest, NewConfigurationAppliesTheDefaults) {
    TestScene scene;
    auto* source = eng::SceneObject::Create("Emitter")->AddComponent<eng::AudioSource>();
    // These four start away from the defaults, so the checks below pass only if ApplyTo overwrites
    // them. The distances and the rolloff mode are left as the source was made.
    source->volume = 0.2f;
    source->pitch = 3.0f;
    source->spatialBlend = 0.0f;
    source->priority = 7;
    AudioConfigurationSO().ApplyTo(*source);
    EXPECT_EQ(source->volume, 1.0f);
    EXPECT_EQ(source->pitch, 1.0f);
    EXPECT_EQ(source->spatialBlend, 1.0f);
    EXPECT_EQ(source->minDistance, 0.1f);
    EXPECT_EQ(source->maxDistance, 50.0f);
    EXPECT_EQ(source->priority, 128);
    EXPECT_EQ(source->rolloffMode, eng::AudioRolloffMode::Logarithmic);
}

}  // namespace
