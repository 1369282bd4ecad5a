// The audio manager heard through the loopback device: keys, pooled emitters, stop and finish,
// the music track and the mixer settings.
#include "fixtures/TestScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Logger.h"
#include "engine/core/SceneObject.h"
#include "game/audio/AudioConfigurationSO.h"
#include "game/audio/AudioCue.h"
#include "game/audio/AudioCueEventChannelSO.h"
#include "game/audio/AudioCueSO.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundEmitter.h"
#include "game/audio/SoundEmitterFactorySO.h"
#include "game/audio/SoundEmitterPoolSO.h"
#include "game/support/BoolEventChannelSO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The tones are made at this rate, and the window sizes below count on the output having it too.
constexpr size_t kRate = 48000;
// Sample frames in one frame at 60 a second: 48000 / 60 = 800. LastPeak(kFrame) thus listens to
// the last frame run.
constexpr size_t kFrame = kRate / 60;
// Emitters in the pool at the start. Tests subtract the busy ones from it to get the expected idle
// count.
constexpr int kPrewarmed = 4;

// A sine of amplitude 0.5, which the limits in the tests are set against: a peak above 0.1 counts
// as heard and exactly 0 as silent. Half a second gives 24000 samples.
std::shared_ptr<const eng::AudioClip> Tone(const std::string& name, float seconds, float hz = 440.0f) {
    std::vector<float> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i) / kRate);
    return std::make_shared<eng::AudioClip>(name, std::move(samples), static_cast<int>(kRate));
}

// An audio manager on its channels and pool, as the game wires it, in a headless runtime whose
// every rendered sample lands in `heard`.
struct AudioRig {
    // Has to stay above `runtime`, which is bound to it, since members are initialised in the
    // order they are declared.
    TestScene scene;
    eng::Runtime& runtime = *scene;
    std::vector<float> heard;
    AudioCueEventChannelSO* sfx;
    AudioCueEventChannelSO* music;
    BoolEventChannelSO* soundSetting;
    BoolEventChannelSO* musicSetting;
    SoundEmitterPoolSO* pool;
    AudioConfigurationSO* config;
    AudioConfigurationSO* musicConfig;
    AudioManager* manager;

    AudioRig() {
        // Left and right samples alternate, so a block of `frames` holds twice as many floats.
        runtime.GetAudio().SetSink([this](const float* stereo, int frames) {
            heard.insert(heard.end(), stereo, stereo + frames * 2);
        });
        eng::AssetRegistry& assets = runtime.Assets();
        sfx = assets.Create<AudioCueEventChannelSO>("SFX");
        music = assets.Create<AudioCueEventChannelSO>("Music");
        soundSetting = assets.Create<BoolEventChannelSO>("SoundSetting");
        musicSetting = assets.Create<BoolEventChannelSO>("MusicSetting");
        config = assets.Create<AudioConfigurationSO>("Flat");
        config->OutputAudioMixerGroup = eng::AudioMixerGroup::SFX;
        // Not positional, so the level heard does not depend on where a cue is played.
        config->SpatialBlend = 0.0f;
        musicConfig = assets.Create<AudioConfigurationSO>("MusicConfig");
        musicConfig->OutputAudioMixerGroup = eng::AudioMixerGroup::Music;
        musicConfig->SpatialBlend = 0.0f;
        // Dry, so a stopped sound leaves no reverb tail behind it.
        config->ReverbZoneMix = 0.0f;
        musicConfig->ReverbZoneMix = 0.0f;
        auto* factory = assets.Create<SoundEmitterFactorySO>("Factory");
        // Builds an emitter in code: the audio source goes on first, then the SoundEmitter that
        // gives access to it through Source().
        factory->_prefab = [](eng::Transform* parent) {
            eng::SceneObject* object = eng::SceneObject::Create("SoundEmitter", parent);
            object->AddComponent<eng::AudioSource>();
            object->AddComponent<SoundEmitter>();
            return object;
        };
        pool = assets.Create<SoundEmitterPoolSO>("Pool");
        pool->SetFactory(factory);
        eng::SceneObject* object = scene.Create("AudioManager");
        // Kept inactive while the fields are filled in, so the manager does not start up without
        // its pool and channels. Activating it below lets it start with everything in place.
        object->SetActive(false);
        manager = object->AddComponent<AudioManager>();
        manager->_pool = pool;
        manager->_initialSize = kPrewarmed;
        manager->_SFXEventChannel = sfx;
        manager->_musicEventChannel = music;
        manager->_soundSettingEventChannel = soundSetting;
        manager->_musicSettingEventChannel = musicSetting;
        object->SetActive(true);
        runtime.RunFrames(1);
    }
    // Puts each clip in a group of its own. Groups play together, so the number of clips is the
    // number of emitters the cue takes.
    AudioCueSO* Cue(std::vector<std::shared_ptr<const eng::AudioClip>> groups, bool looping = false) {
        auto* cue = runtime.Assets().Create<AudioCueSO>("Cue");
        cue->looping = looping;
        for (auto& clip : groups) {
            AudioClipsGroup group;
            group.audioClips.push_back(std::move(clip));
            cue->_audioClipGroups.push_back(std::move(group));
        }
        return cue;
    }
    AudioCueKey Play(AudioCueSO* cue) { return sfx->RaisePlayEvent(cue, config, glm::vec3(0.0f)); }
    size_t Frames() const { return heard.size() / 2; }
    // Peak of what was heard over the last `frames` sample frames.
    float LastPeak(size_t frames) const {
        float peak = 0.0f;
        // The min keeps the unsigned start index from wrapping when less was heard than asked for.
        // 800 frames mean the last 1600 floats; with nothing heard the loop is skipped and the
        // peak is 0.
        for (size_t i = heard.size() - std::min(heard.size(), frames * 2); i < heard.size(); ++i)
            peak = std::max(peak, std::fabs(heard[i]));
        return peak;
    }
    size_t Idle() const { return pool->Available.size(); }
    // Every emitter there is, idle or busy.
    size_t Emitters() {
        // Counted from the world and not from the pool, so comparing it with Idle() shows an
        // emitter that was lost or given back twice.
        size_t n = 0;
        for (const auto& object : runtime.GetWorld().Objects())
            if (!object->IsDestroyed() && object->GetComponent<SoundEmitter>()) ++n;
        return n;
    }
};

TEST(AudioManagerTest, KeysAreSerialNumbersAndATwoGroupCueTakesTwoEmittersUnderOneKey) {
    AudioRig rig;
    ASSERT_EQ(rig.Idle(), static_cast<size_t>(kPrewarmed));
    AudioCueSO* pair = rig.Cue({Tone("low", 2.0f, 220.0f), Tone("high", 2.0f, 880.0f)});
    AudioCueKey first = rig.Play(pair);
    AudioCueKey second = rig.Play(rig.Cue({Tone("a", 2.0f)}));
    AudioCueKey third = rig.Play(rig.Cue({Tone("b", 2.0f)}));
    EXPECT_EQ(first.Value, 0);
    EXPECT_EQ(second.Value, 1);
    EXPECT_EQ(third.Value, 2);
    EXPECT_EQ(first.AudioCue, pair);
    // The pair took two and the single cues one each, which empties the pool: 4 - 2 - 1 - 1 = 0.
    EXPECT_EQ(rig.Idle(), static_cast<size_t>(kPrewarmed - 4));
    rig.sfx->RaiseStopEvent(second);
    rig.sfx->RaiseStopEvent(third);
    rig.runtime.RunFrames(2);
    EXPECT_GT(rig.LastPeak(kFrame), 0.1f) << "the pair still plays";
    EXPECT_TRUE(rig.sfx->RaiseStopEvent(first));
    // The emitters are back as soon as the stop returns. Silence is checked after two more frames,
    // over the second of them.
    EXPECT_EQ(rig.Idle(), static_cast<size_t>(kPrewarmed));
    rig.runtime.RunFrames(2);
    EXPECT_EQ(rig.LastPeak(kFrame), 0.0f);
    EXPECT_FALSE(rig.sfx->RaiseStopEvent(first)) << "a stopped key is forgotten";
}

TEST(AudioManagerTest, AOneOffSoundGivesItsEmitterBackAfterItsLengthAndTheRestOfThatFrame) {
    AudioRig rig;
    AudioCueKey key = rig.Play(rig.Cue({Tone("click", 0.1f)}));
    EXPECT_EQ(rig.Idle(), static_cast<size_t>(kPrewarmed - 1));
    // 0.09 s is just short of the 0.1 s clip. With 0.05 more it is 0.14 s, more than two frames
    // past the end.
    rig.runtime.RunFor(0.09);
    EXPECT_EQ(rig.Idle(), static_cast<size_t>(kPrewarmed - 1));
    rig.runtime.RunFor(0.05);
    EXPECT_EQ(rig.Idle(), static_cast<size_t>(kPrewarmed));
    EXPECT_EQ(rig.manager->KeysInUse(), 0u);
    EXPECT_FALSE(rig.sfx->RaiseStopEvent(key));
}

TEST(AudioManagerTest, AnOldKeyNeverReachesTheSoundThatNowUsesItsEmitter) {
    AudioRig rig;
    AudioCueKey click = rig.Play(rig.Cue({Tone("click", 0.05f)}));
    // Well past the end of the 0.05 s clip, so its emitter is back while the test still holds the
    // old key.
    rig.runtime.RunFor(0.2);
    // The emitter the click gave back is the next one handed out.
    AudioCueKey loop = rig.Play(rig.Cue({Tone("loop", 1.0f)}, true));
    rig.runtime.RunFrames(2);
    // Drops what was logged so far, so the warning found below comes from the finish request.
    eng::Logger::ClearCapture();
    EXPECT_FALSE(rig.sfx->RaiseStopEvent(click));
    EXPECT_FALSE(rig.sfx->RaiseFinishEvent(click));
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Warning, "Finishing an AudioCue was requested"));
    // Two laps of the 1 s clip. The stale finish must not have marked the loop to end with its
    // lap.
    rig.runtime.RunFor(2.0);
    EXPECT_GT(rig.LastPeak(kFrame), 0.1f) << "the loop plays on";
    EXPECT_TRUE(rig.sfx->RaiseStopEvent(loop));
}

TEST(AudioManagerTest, FinishLetsALoopPlayToTheEndOfItsClipThenGivesItsEmitterBack) {
    AudioRig rig;
    AudioCueKey key = rig.Play(rig.Cue({Tone("loop", 5.0f)}, true));
    // 3.0 s into a 5.0 s clip. Another 1.9 s reaches 4.9, still in the lap, and 0.2 more reaches
    // 5.1, about six frames past the end.
    rig.runtime.RunFor(3.0);
    EXPECT_TRUE(rig.sfx->RaiseFinishEvent(key));
    rig.runtime.RunFor(1.9);
    EXPECT_GT(rig.LastPeak(kFrame), 0.1f) << "still in its last lap";
    EXPECT_EQ(rig.Idle(), static_cast<size_t>(kPrewarmed - 1));
    rig.runtime.RunFor(0.2);
    EXPECT_EQ(rig.LastPeak(kFrame), 0.0f) << "no second lap";
    EXPECT_EQ(rig.Idle(), static_cast<size_t>(kPrewarmed));
    EXPECT_EQ(rig.manager->KeysInUse(), 0u);
}

TEST(AudioManagerTest, ThePoolGetsEveryEmitterBackWhateverTheMixOfEndings) {
    AudioRig rig;
    AudioCueSO* shortCue = rig.Cue({Tone("short", 0.05f)});
    AudioCueSO* pair = rig.Cue({Tone("a", 0.3f), Tone("b", 0.2f)});
    AudioCueSO* loop = rig.Cue({Tone("loop", 0.25f)}, true);
    std::vector<AudioCueKey> kept;
    // The fixed seed gives the same sequence of requests on each run. Adding or removing a pick
    // changes everything after it.
    std::minstd_rand random(7);
    auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    for (int i = 0; i < 300; ++i) {
        // Of the six values, 5 requests nothing and just lets time pass.
        size_t what = pick(6);
        if (what == 0) kept.push_back(rig.Play(loop));
        if (what == 1) kept.push_back(rig.Play(pair));
        if (what == 2) rig.Play(shortCue);
        // Keys stay in `kept` after they were stopped or finished, so later picks also send
        // requests for keys that are long gone.
        if (what == 3 && !kept.empty()) rig.sfx->RaiseStopEvent(kept[pick(kept.size())]);
        if (what == 4 && !kept.empty()) rig.sfx->RaiseFinishEvent(kept[pick(kept.size())]);
        // 0 to 3 frames; with 0 the next request falls into the same frame.
        rig.runtime.RunFrames(static_cast<int>(pick(4)));
    }
    for (const AudioCueKey& key : kept) rig.sfx->RaiseFinishEvent(key);
    // The longest clip lasts 0.3 s, so a second is enough for the last laps to end.
    rig.runtime.RunFor(1.0);
    EXPECT_EQ(rig.manager->KeysInUse(), 0u);
    // The pool can grow past its first four emitters, so the idle count is compared with those in
    // the world and not with kPrewarmed.
    EXPECT_EQ(rig.Idle(), rig.Emitters()) << "every emitter is idle, and none is in the pool twice";
    EXPECT_EQ(rig.LastPeak(kFrame), 0.0f);
}

TEST(AudioManagerTest, TheSameTrackIsNeverRestartedAndAnyKeyStopsIt) {
    AudioRig rig;
    AudioCueSO* track = rig.Cue({Tone("track", 4.0f)}, true);
    // Music gets no serial key: the answer is Invalid although the track starts.
    EXPECT_EQ(rig.music->RaisePlayEvent(track, rig.musicConfig, glm::vec3(0.0f)), AudioCueKey::Invalid);
    rig.runtime.RunFor(0.5);
    // 0.4 of the tone's amplitude of 0.5 is 0.2, measured half a second into the fade.
    EXPECT_LT(rig.LastPeak(kFrame), 0.4f * 0.5f) << "fading in over a second";
    // 1.5 s in all: past the fade-in and far from the end of the 4 s clip, so the playback time
    // compared below cannot drop by looping.
    rig.runtime.RunFor(1.0);
    SoundEmitter* emitter = rig.manager->MusicEmitter();
    ASSERT_NE(emitter, nullptr);
    double before = emitter->Source()->Time();
    EXPECT_EQ(rig.music->RaisePlayEvent(track, rig.musicConfig, glm::vec3(0.0f)), AudioCueKey::Invalid);
    rig.runtime.RunFrames(1);
    EXPECT_GT(emitter->Source()->Time(), before) << "not restarted";
    EXPECT_TRUE(rig.music->RaiseStopEvent(AudioCueKey::Invalid));
    // A quick ramp, not a fade: silent within a few frames.
    rig.runtime.RunFor(0.1);
    EXPECT_EQ(rig.LastPeak(kFrame), 0.0f) << "ramped out";
    EXPECT_EQ(rig.Idle(), static_cast<size_t>(kPrewarmed));
    // The track is gone, so there is nothing left to stop.
    EXPECT_FALSE(rig.music->RaiseStopEvent(AudioCueKey::Invalid));
}

TEST(AudioManagerTest, ResumedMusicGoesOnFromWhereItPausedAndLeavesTheEffectsAlone) {
    AudioRig rig;
    rig.music->RaisePlayEvent(rig.Cue({Tone("track", 8.0f)}, true), rig.musicConfig, glm::vec3(0.0f));
    rig.runtime.RunFor(2.0);
    AudioCueKey effect = rig.Play(rig.Cue({Tone("hum", 3.0f)}, true));
    // The key belongs to an effect, yet the track is what pauses: the music channel has one track
    // and does not go by the key.
    EXPECT_TRUE(rig.music->RaisePauseEvent(effect));
    SoundEmitter* track = rig.manager->MusicEmitter();
    double pausedAt = track->Source()->Time();
    rig.runtime.RunFor(1.0);
    EXPECT_NEAR(track->Source()->Time(), pausedAt, 1e-3);
    EXPECT_TRUE(rig.music->RaiseResumeEvent(AudioCueKey::Invalid));
    rig.runtime.RunFor(0.5);
    // The slack of 0.05 s is three frames.
    EXPECT_NEAR(track->Source()->Time(), pausedAt + 0.5, 0.05);
    SoundEmitterVault::Emitters emitters;
    ASSERT_TRUE(rig.manager->GetEmitters(effect, emitters));
    EXPECT_TRUE(emitters.front()->IsPlaying()) << "the effect was neither paused nor restarted";
    // Effects have no pause: the request is answered with a warning.
    eng::Logger::ClearCapture();
    EXPECT_FALSE(rig.sfx->RaisePauseEvent(effect));
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Warning, "An AudioCue pause event was requested"));
}

TEST(AudioManagerTest, VolumesMapOntoDecibelsAndASettingOffSilencesOnlyItsGroup) {
    // Linear in decibels over a range of 80: (n - 1) * 80, so 0.5 gives -40. The way back is 1 +
    // db / 80, so -20 gives 0.75.
    EXPECT_FLOAT_EQ(AudioManager::NormalizedToMixerValue(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(AudioManager::NormalizedToMixerValue(0.0f), -80.0f);
    EXPECT_FLOAT_EQ(AudioManager::NormalizedToMixerValue(0.5f), -40.0f);
    EXPECT_FLOAT_EQ(AudioManager::MixerValueToNormalized(-20.0f), 0.75f);

    AudioRig rig;
    rig.music->RaisePlayEvent(rig.Cue({Tone("track", 8.0f, 220.0f)}, true), rig.musicConfig, glm::vec3(0.0f));
    // Long enough for the one-second fade-in to finish, so the peaks below are not lowered by it.
    rig.runtime.RunFor(1.2);
    rig.soundSetting->RaiseEvent(false);
    float db = 0.0f;
    rig.runtime.GetAudio().Mixer().GetFloat("SFXVolume", db);
    EXPECT_FLOAT_EQ(db, -80.0f);
    // Started while its group is off and looping, so it is still there when the setting comes
    // back. It gets key 0 because the music before it used up no number.
    AudioCueKey key = rig.Play(rig.Cue({Tone("beep", 1.0f, 880.0f)}, true));
    EXPECT_EQ(key.Value, 0) << "requests are still served";
    rig.musicSetting->RaiseEvent(false);
    rig.runtime.RunFrames(3);
    // An exact 0 means -80 dB counts as off. As a plain gain it would be 0.0001 and leave a peak
    // of about 0.00005.
    EXPECT_EQ(rig.LastPeak(kFrame), 0.0f) << "both groups off";
    rig.musicSetting->RaiseEvent(true);
    rig.runtime.RunFrames(3);
    EXPECT_GT(rig.LastPeak(kFrame), 0.1f) << "the music back";
    rig.musicSetting->RaiseEvent(false);
    rig.soundSetting->RaiseEvent(true);
    rig.runtime.RunFrames(3);
    EXPECT_GT(rig.LastPeak(kFrame), 0.1f) << "the effect back";
    EXPECT_FLOAT_EQ(rig.manager->GetGroupVolume("SFXVolume"), 1.0f);
    eng::Logger::ClearCapture();
    // An unknown parameter answers 0, the same as a silent group, so the logged error is what
    // tells them apart.
    EXPECT_EQ(rig.manager->GetGroupVolume("VoiceVolume"), 0.0f);
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Error, "The AudioMixer parameter was not found"));
}

TEST(AudioManagerTest, AnAuthoredCuePlaysASecondAfterItStartsUnlessDisabledBefore) {
    AudioRig rig;
    AudioCueSO* cue = rig.Cue({Tone("hum", 3.0f)}, true);
    // The objects are active from the start, but the fields are filled in before a frame is run,
    // so the component finds them when it starts.
    auto make = [&](const char* name) {
        auto* component = rig.scene.Create(name)->AddComponent<AudioCue>();
        component->_audioCue = cue;
        component->_playOnStart = true;
        component->_audioCueEventChannel = rig.sfx;
        component->_audioConfiguration = rig.config;
        return component;
    };
    AudioCue* kept = make("Kept");
    AudioCue* dropped = make("Dropped");
    // Counted from creation: Dropped is disabled at 0.5 s, nothing plays yet at 0.9 s, and 1.1 s
    // is past the one-second delay.
    rig.runtime.RunFor(0.5);
    dropped->SetEnabled(false);
    rig.runtime.RunFor(0.4);
    EXPECT_EQ(rig.manager->KeysInUse(), 0u);
    rig.runtime.RunFor(0.2);
    EXPECT_EQ(rig.manager->KeysInUse(), 1u) << "only the one left enabled";
    EXPECT_NE(kept->ControlKey(), AudioCueKey::Invalid);
    dropped->SetEnabled(true);
    // Longer than the delay, so a wait begun anew by enabling would show up as a second key.
    rig.runtime.RunFor(1.5);
    EXPECT_EQ(rig.manager->KeysInUse(), 1u) << "not replayed when enabled again";
    kept->FinishAudioCue();
    // A lap of the 3.0 s clip can have at most 3.0 s left, so 3.1 outlasts it.
    rig.runtime.RunFor(3.1);
    EXPECT_EQ(rig.manager->KeysInUse(), 0u);
    // The finished key is gone, so a stop is refused and the kept key forgotten.
    kept->StopAudioCue();
    EXPECT_EQ(kept->ControlKey(), AudioCueKey::Invalid);
}

}  // namespace

TEST(AudioManagerTest, AFadeLowersTheSoundOverItsTimeThenGivesItsEmittersBack) {
    AudioRig rig;
    // Looping, so the sound ends through the fade and not because its clips run out.
    AudioCueKey wind = rig.Play(rig.Cue({Tone("rush", 2.0f, 300.0f), Tone("whistle", 2.0f, 900.0f)}, true));
    rig.runtime.RunFor(0.2);
    // The level to compare with. Both tones repeat every 160 samples (48000 / 300, and 900 is
    // three times 300), so a window of 800 holds five whole periods and the peaks of two windows
    // can be compared.
    float full = rig.LastPeak(kFrame);
    ASSERT_GT(full, 0.2f);
    EXPECT_TRUE(rig.sfx->RaiseFadeEvent(wind, 0.4f));
    // Half of the 0.4 s fade. The limits of a quarter and three quarters leave room for its shape
    // and for the length of the window.
    rig.runtime.RunFor(0.2);
    float halfway = rig.LastPeak(kFrame);
    EXPECT_LT(halfway, 0.75f * full) << "on its way down";
    EXPECT_GT(halfway, 0.25f * full) << "not cut";
    // 0.5 s after the fade began, so it has been over for 0.1 s.
    rig.runtime.RunFor(0.3);
    EXPECT_EQ(rig.LastPeak(kFrame), 0.0f);
    EXPECT_EQ(rig.manager->KeysInUse(), 0u);
    EXPECT_EQ(rig.Idle(), static_cast<size_t>(kPrewarmed));
    EXPECT_FALSE(rig.sfx->RaiseFadeEvent(wind, 0.4f)) << "the key is gone";
}

TEST(AudioManagerTest, AScreensSoundPlaysToItsEndThroughTheReloadThatStopsTheRound) {
    AudioRig rig;
    AudioCueSO* fanfare = rig.Cue({Tone("fanfare", 0.5f)});
    // Set on the cue, not on the request. It makes StopAllAudioCues pass over this sound while the
    // looping wind is cut.
    fanfare->outlivesRound = true;
    AudioCueKey screen = rig.Play(fanfare);
    AudioCueKey round = rig.Play(rig.Cue({Tone("wind", 2.0f)}, true));
    rig.runtime.RunFor(0.2);
    rig.manager->StopAllAudioCues();
    EXPECT_TRUE(rig.manager->IsPlaying(screen));
    EXPECT_FALSE(rig.manager->IsPlaying(round));
    // 0.35 s into the 0.5 s clip. The next 0.3 s reach 0.65, where the sound has ended by itself
    // and given its emitter back.
    rig.runtime.RunFor(0.15);
    EXPECT_GT(rig.LastPeak(kFrame), 0.2f) << "the fanfare is still heard";
    rig.runtime.RunFor(0.3);
    EXPECT_EQ(rig.LastPeak(kFrame), 0.0f);
    EXPECT_EQ(rig.manager->KeysInUse(), 0u);
    EXPECT_EQ(rig.Idle(), static_cast<size_t>(kPrewarmed));
}

TEST(AudioManagerTest, ACueWithASpreadNeverPlaysTwiceInARowAtTheSamePitchAndTone) {
    AudioRig rig;
    AudioCueSO* crack = rig.Cue({Tone("crack", 0.2f)});
    // In semitones: a spread of 1 allows pitch factors from 2^(-1/12), about 0.944, to 2^(1/12),
    // about 1.059. The spread of the highs goes downwards, from 1 to 1 - 0.3 = 0.7.
    crack->pitchSpread = 1.0f;
    crack->highsSpread = 0.3f;
    // Values outside both ranges, so the first play counts as different.
    float lastPitch = 0.0f, lastHighs = -1.0f;
    for (int play = 0; play < 12; ++play) {
        AudioCueKey key = rig.Play(crack);
        // Read with no frame in between, so pitch and highs are already set when the play request
        // returns.
        SoundEmitterVault::Emitters emitters;
        ASSERT_TRUE(rig.manager->GetEmitters(key, emitters));
        const eng::AudioSource* source = emitters.front()->Source();
        // The base-2 logarithm of the factor times 12 is the shift in semitones; 1.0595 comes out
        // as about 1.
        EXPECT_NEAR(std::log2(source->pitch) * 12.0f, 0.0f, 1.0f) << "within a semitone";
        EXPECT_GE(source->highs, 0.7f - 1e-6f);
        EXPECT_LE(source->highs, 1.0f);
        // One of the two may repeat from one play to the next, but not both together.
        EXPECT_TRUE(source->pitch != lastPitch || source->highs != lastHighs);
        lastPitch = source->pitch, lastHighs = source->highs;
        rig.sfx->RaiseStopEvent(key);
    }
    // A cue with no spread plays as authored.
    AudioCueKey plain = rig.Play(rig.Cue({Tone("click", 0.2f)}));
    SoundEmitterVault::Emitters emitters;
    ASSERT_TRUE(rig.manager->GetEmitters(plain, emitters));
    // The emitter comes from the pool that served the varied plays, so it must not carry over a
    // pitch or highs value from them.
    EXPECT_EQ(emitters.front()->Source()->pitch, 1.0f);
    EXPECT_EQ(emitters.front()->Source()->highs, 1.0f);
}
