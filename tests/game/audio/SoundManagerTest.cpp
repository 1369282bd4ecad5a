// What a bot round sounds like on the loopback device: the cracks of the breaks, the screams and the
// wind of the fall, the footsteps of the walk, the win jingle, and the sound toggle, heard in the
// samples a player would hear.
#include "fixtures/TempDir.h"

#include "app/GameApp.h"
#include "app/SoundAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/SoundEmitter.h"
#include "game/audio/SoundManager.h"
#include "game/audio/ToogleSoundObjects.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/progression/DataManager.h"
#include "game/ui/PanelInGame.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kFrame = 800;  // sample frames in a 1/60 s frame
constexpr size_t kSecond = 48000;

struct RoundOptions {
    bool isSound = true;
    bool isMusic = true;
    bool ambience = true;  // off: the round plays without its bed, so the wind is heard alone
    int skin = 0;
    // Ends the recording this long after the win (the win jingle starts with the result screen).
    float afterWin = -1.0f;
    // Or this long after the fall began.
    float afterFall = -1.0f;
};

// One bot round of the real app, headless, with every rendered sample kept and the moments a player
// would notice marked by their first sample frame: the round's start, the fall's start and end, every
// bone break, the win, and each clip an emitter started.
struct HeardRound {
    TempDir data;
    std::unique_ptr<GameApp> app;
    std::vector<float> heard;  // interleaved stereo
    std::vector<size_t> breaks;
    std::vector<size_t> xRays;  // when each X-ray close-up came up
    size_t roundStart = 0, fallStart = 0, fallEnd = 0, win = 0;
    size_t settingsApplied = 0;
    std::vector<std::pair<size_t, std::string>> started;  // clip names, in the order they started
    std::vector<std::pair<size_t, std::string>> ended;    // and in the order they stopped

    explicit HeardRound(RoundOptions options = {}) {
        AppOptions app_options;
        app_options.headless = true;
        app_options.dataDir = data.path;
        app_options.seed = 3;
        app_options.seedSet = true;
        app_options.autoplay = 1;
        app_options.ads = "none";  // no audio ad spot over the game's own sounds
        app = std::make_unique<GameApp>(app_options);
        std::string error;
        if (!app->Prepare(error)) throw std::runtime_error(error);
        eng::Runtime& runtime = app->GetRuntime();
        runtime.GetAudio().SetSink([this](const float* stereo, int frames) {
            heard.insert(heard.end(), stereo, stereo + frames * 2);
        });
        app->Boot();
        runtime.RunFrames(5);
        DataManager::I()->SaveData().IDSkinSelected = options.skin;
        // As the settings screen's toggles do.
        if (!options.isSound) Toggle(TypeToogle::ToogleSound);
        if (!options.isMusic) Toggle(TypeToogle::TooggleMusic);
        settingsApplied = Frames();
        if (!options.ambience) {
            SoundManager::I()->_ambience.clear();
            SoundManager::I()->_defaultAmbience = nullptr;
        }
        int score = 0;
        bool ended = false;
        bool showingXRay = false;
        std::map<const SoundEmitter*, const eng::AudioClip*> playing;
        for (int frame = 0; frame < 6000; ++frame) {
            size_t at = Frames();
            runtime.RunFrames(1);
            NoteStarts(playing, at);
            GamePlayController* round = GamePlayController::I();
            if (!round) continue;
            if (round->IsActive() && roundStart == 0) roundStart = at;
            if (round->GetGameScore() > score) breaks.push_back(at);
            UIManager* ui = UIManager::I();
            PanelInGame* hud = ui ? ui->GetPanel<PanelInGame>() : nullptr;
            bool xRay = hud && hud->IsXRayActive();
            if (xRay && !showingXRay) xRays.push_back(at);
            showingXRay = xRay;
            score = std::max(score, round->GetGameScore());
            PlayerController* player = runtime.GetWorld().FindFirstActive<PlayerController>();
            if (player && player->PlayerMovement() && player->PlayerMovement()->IsFall() && fallStart == 0)
                fallStart = at;
            if (player && player->IsEndGame() && !ended) {
                ended = true;
                fallEnd = at;
            }
            if (win == 0 && GameMaster::I() && GameMaster::I()->TypeStateGame() == TypeStateGame::GameWin)
                win = at;
            if (options.afterFall >= 0.0f) {
                if (fallStart && at > fallStart + static_cast<size_t>(options.afterFall * kSecond)) break;
            } else if (options.afterWin >= 0.0f) {
                if (win && at > win + static_cast<size_t>(options.afterWin * kSecond)) break;
            } else if (ended && at > fallEnd + 2 * kSecond) {
                // Two seconds past the fall's end: the landing is still under way, the win not yet shown.
                break;
            }
        }
    }
    void Toggle(TypeToogle type) {
        eng::Runtime& runtime = app->GetRuntime();
        SoundAssets assets = SoundAssets::Get(runtime.Assets());
        eng::SceneObject* object = eng::SceneObject::Create("Toggle");
        auto* toggle = object->AddComponent<ToogleSoundObjects>();
        toggle->_type = type;
        toggle->_boolEventChannelSO =
            type == TypeToogle::ToogleSound ? assets.soundSetting : assets.musicSetting;
        runtime.RunFrames(1);
        toggle->ClickMe();
    }
    void NoteStarts(std::map<const SoundEmitter*, const eng::AudioClip*>& playing, size_t at) {
        std::map<const SoundEmitter*, const eng::AudioClip*> now;
        for (SoundEmitter* emitter : app->GetRuntime().GetWorld().FindAllActive<SoundEmitter>()) {
            if (!emitter->IsPlaying() || !emitter->GetClip()) continue;
            now[emitter] = emitter->GetClip().get();
            auto before = playing.find(emitter);
            if (before == playing.end() || before->second != emitter->GetClip().get())
                started.emplace_back(at, emitter->GetClip()->Name());
        }
        for (const auto& [emitter, clip] : playing)
            if (now.find(emitter) == now.end() || now[emitter] != clip) ended.emplace_back(at, clip->Name());
        playing = std::move(now);
    }
    size_t Frames() const { return heard.size() / 2; }
    float Peak(size_t from, size_t to) const {
        float peak = 0.0f;
        for (size_t i = from * 2; i < to * 2 && i < heard.size(); ++i)
            peak = std::max(peak, std::fabs(heard[i]));
        return peak;
    }
    float Rms(size_t from, size_t to) const {
        double sum = 0.0;
        size_t n = 0;
        for (size_t i = from * 2; i < to * 2 && i < heard.size(); i += 2, ++n) sum += heard[i] * heard[i];
        return n ? static_cast<float>(std::sqrt(sum / n)) : 0.0f;
    }
    // When clips whose name starts with `prefix` stopped.
    std::vector<size_t> Ends(const std::string& prefix) const {
        std::vector<size_t> at;
        for (const auto& [frame, name] : ended)
            if (name.rfind(prefix, 0) == 0) at.push_back(frame);
        return at;
    }
    // When clips whose name starts with `prefix` started.
    std::vector<size_t> Starts(const std::string& prefix) const {
        std::vector<size_t> at;
        for (const auto& [frame, name] : started)
            if (name.rfind(prefix, 0) == 0) at.push_back(frame);
        return at;
    }
};

TEST(SoundManagerTest, EveryBreakCracksWithinAFrameAndTheWindStopsWhenTheFallEnds) {
    HeardRound round;
    ASSERT_GT(round.roundStart, 0u);
    ASSERT_FALSE(round.breaks.empty());
    ASSERT_GT(round.fallEnd, round.fallStart);
    // A crack comes up to the limiter's ceiling, some 10 dB over the loudness of the wind and the bed
    // of the half second before it (the wind of a long, fast drop is the loudest of them).
    for (size_t at : round.breaks) {
        float crack = round.Peak(at, at + 2 * kFrame);
        float before = round.Rms(at - 30 * kFrame, at);
        EXPECT_GT(crack, 0.5f) << "break at sample frame " << at;
        EXPECT_GT(crack, 3.0f * before) << "break at sample frame " << at;
    }
    EXPECT_GT(round.Peak(round.fallStart + kSecond, round.breaks.front()), 0.02f) << "the wind";
    // The wind dies away over the landing instead of stopping dead, and the bed plays on.
    std::vector<size_t> windEnds = round.Ends("wind_low");

    std::vector<size_t> landings = round.Starts("landing");
    ASSERT_FALSE(windEnds.empty());
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_GT(windEnds.front(), landings.front() + kSecond / 4);
    EXPECT_LT(windEnds.front(), landings.front() + kSecond * 6 / 10);
    EXPECT_GT(round.Rms(round.fallEnd + kSecond, round.fallEnd + 2 * kSecond), 1e-3f) << "never dead";
}

TEST(SoundManagerTest, TheFallStartsWithAScreamAndTheWalkBeforeItWithFootsteps) {
    HeardRound man;
    ASSERT_GT(man.fallStart, man.roundStart);
    std::vector<size_t> screams = man.Starts("scream_man");
    ASSERT_FALSE(screams.empty());
    EXPECT_LE(screams.front(), man.fallStart + kFrame);
    EXPECT_GE(screams.front(), man.fallStart);
    EXPECT_TRUE(man.Starts("scream_woman").empty());
    EXPECT_GT(man.Rms(man.fallStart, man.fallStart + kSecond / 2), 0.03f) << "heard over the wind";
    std::vector<size_t> steps = man.Starts("footstep");
    ASSERT_GE(steps.size(), 2u);
    for (size_t at : steps) {
        EXPECT_GE(at, man.roundStart);
        EXPECT_LE(at, man.fallStart);
    }
}

TEST(SoundManagerTest, SportGirlScreamsWithAWomansVoice) {
    HeardRound woman(RoundOptions{.skin = 8});
    ASSERT_GT(woman.fallStart, 0u);
    std::vector<size_t> screams = woman.Starts("scream_woman");
    ASSERT_FALSE(screams.empty());
    EXPECT_LE(screams.front(), woman.fallStart + kFrame);
    // A man's scream comes only from a standing man she knocks over, well into the fall.
    for (size_t at : woman.Starts("scream_man")) EXPECT_GT(at, woman.fallStart + 2 * kSecond);
}

TEST(SoundManagerTest, TheWindDropsWhenTheFallStallsForTheXRay) {
    HeardRound round(RoundOptions{.ambience = false});
    // The first break with a close-up: an oil tank's or a cushion's throws the body on instead.
    ASSERT_FALSE(round.xRays.empty());
    auto first = std::find_if(round.breaks.begin(), round.breaks.end(), [&](size_t at) {
        return at <= round.xRays.front() && round.xRays.front() < at + 3 * kSecond / 2;
    });
    ASSERT_NE(first, round.breaks.end());
    size_t crack = *first;
    // A bone breaks only in a fast fall; the close-up after it all but stops the body for a while.
    // (The scream of the fall's start is over: a bone breaks 1.5 s into the fall at the earliest.)
    ASSERT_GT(crack, round.fallStart + 3 * kSecond / 2);
    float falling = round.Rms(crack - kSecond / 8, crack);
    float stalled = round.Rms(crack + kSecond, crack + 2 * kSecond);
    EXPECT_GT(falling, 2.0f * stalled) << falling << " against " << stalled;
}

TEST(SoundManagerTest, WithSoundSwitchedOffTheRoundHearsOnlyTheLobbyMusic) {
    HeardRound round(RoundOptions{.isSound = false});
    ASSERT_GT(round.roundStart, 0u);
    ASSERT_FALSE(round.breaks.empty());
    EXPECT_FALSE(round.Starts("crack").empty()) << "the effects are still requested";
    EXPECT_FALSE(round.Starts("menu_music").empty());
    // The music fades out over the round's first second; then nothing is heard.
    EXPECT_LT(round.Peak(round.roundStart + kSecond + 2 * kFrame, round.Frames()), 1e-4f);
}

TEST(SoundManagerTest, WithMusicSwitchedOffTheLobbyIsSilentAndBreaksStillCrack) {
    HeardRound round(RoundOptions{.isMusic = false});
    ASSERT_GT(round.roundStart, round.settingsApplied + kSecond);
    ASSERT_FALSE(round.breaks.empty());
    EXPECT_FALSE(round.Starts("menu_music").empty()) << "the music is still requested";
    // After the toggle's own click, nothing until the bot's press of the play button starts the round.
    EXPECT_LT(round.Peak(round.settingsApplied + kSecond / 5, round.roundStart - kFrame), 1e-4f);
    EXPECT_GT(round.Peak(round.breaks.front(), round.breaks.front() + 2 * kFrame), 0.25f);
}

TEST(SoundManagerTest, TheWinJingleStopsWhenTheLevelIsReloaded) {
    HeardRound round(RoundOptions{.isMusic = false, .afterWin = 0.4f});
    ASSERT_GT(round.win, 0u);
    ASSERT_FALSE(round.Starts("win").empty());
    EXPECT_GT(round.Peak(round.Frames() - kSecond / 10, round.Frames()), 0.05f) << "the jingle plays";
    GameMaster::I()->ReloadGame(0);
    size_t reload = round.Frames();
    round.app->GetRuntime().RunFrames(30);
    EXPECT_LT(round.Peak(reload + 2 * kFrame, round.Frames()), 1e-4f);
}

TEST(SoundManagerTest, AReloadInTheMiddleOfTheFallTakesTheWindAndTheScreamWithIt) {
    HeardRound round(RoundOptions{.isMusic = false, .afterFall = 0.5f});
    ASSERT_GT(round.fallStart, 0u);
    EXPECT_GT(round.Peak(round.Frames() - kSecond / 10, round.Frames()), 0.02f) << "wind and scream";
    GameMaster::I()->ReloadGame(0);
    size_t reload = round.Frames();
    round.app->GetRuntime().RunFrames(30);
    EXPECT_LT(round.Peak(reload + 2 * kFrame, round.Frames()), 1e-4f);
}

}  // namespace
