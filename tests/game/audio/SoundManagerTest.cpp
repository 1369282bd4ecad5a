// What a bot round sounds like on the loopback device: the lobby music, the cracks of the breaks, the
// fall's wind and the saved sound setting, heard in the samples a player would hear.
#include "fixtures/TempDir.h"

#include "app/GameApp.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GamePlayController.h"
#include "game/player/PlayerController.h"
#include "game/progression/DataManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// One bot round of the real app, headless, with every rendered sample kept and the frames where a
// bone broke, the round started and the fall ended marked by their first sample frame.
struct HeardRound {
    TempDir data;
    std::unique_ptr<GameApp> app;
    std::vector<float> heard;  // interleaved stereo
    std::vector<size_t> breaks;
    size_t roundStart = 0;
    size_t fallEnd = 0;
    size_t settingsApplied = 0;

    explicit HeardRound(bool isSound, bool isMusic = true) {
        AppOptions options;
        options.headless = true;
        options.dataDir = data.path;
        options.seed = 3;
        options.seedSet = true;
        options.autoplay = 1;
        app = std::make_unique<GameApp>(options);
        std::string error;
        if (!app->Prepare(error)) throw std::runtime_error(error);
        eng::Runtime& runtime = app->GetRuntime();
        runtime.GetAudio().SetSink([this](const float* stereo, int frames) {
            heard.insert(heard.end(), stereo, stereo + frames * 2);
        });
        app->Boot();
        runtime.RunFrames(5);
        // As the sound toggle would: the save changes and the mixer follows.
        DataManager::I()->SaveData().IsSound = isSound;
        DataManager::I()->SaveData().IsMusic = isMusic;
        SoundManager::I()->ApplySettings();
        settingsApplied = Frames();
        int score = 0;
        bool ended = false;
        for (int frame = 0; frame < 5000; ++frame) {
            size_t at = Frames();
            runtime.RunFrames(1);
            GamePlayController* round = GamePlayController::I();
            if (!round) continue;
            if (round->IsActive() && roundStart == 0) roundStart = at;
            if (round->GetGameScore() > score) breaks.push_back(at);
            score = std::max(score, round->GetGameScore());
            PlayerController* player = runtime.GetWorld().FindFirstActive<PlayerController>();
            if (player && player->IsEndGame() && !ended) {
                ended = true;
                fallEnd = at;
            }
            // Two seconds past the fall's end: the landing is still under way, the win not yet shown.
            if (ended && at > fallEnd + 2 * 48000) break;
        }
    }
    size_t Frames() const { return heard.size() / 2; }
    float Peak(size_t from, size_t to) const {
        float peak = 0.0f;
        for (size_t i = from * 2; i < to * 2 && i < heard.size(); ++i)
            peak = std::max(peak, std::fabs(heard[i]));
        return peak;
    }
};

constexpr size_t kFrame = 800;  // sample frames in a 1/60 s frame
constexpr size_t kSecond = 48000;

TEST(SoundManagerTest, RoundWithSoundCracksAtEveryBreakAndTheWindStopsWhenTheFallEnds) {
    HeardRound round(true);
    ASSERT_GT(round.roundStart, 0u);
    ASSERT_FALSE(round.breaks.empty());
    ASSERT_GT(round.fallEnd, round.roundStart);
    EXPECT_GT(round.Peak(0, round.roundStart), 0.01f) << "the lobby music";
    // A crack peaks at -6 to -10 dBFS, some 4 dB or more over the wind of the half second before it
    // (the wind of a long, fast drop peaks near -15 dBFS).
    for (size_t at : round.breaks) {
        float crack = round.Peak(at, at + 2 * kFrame);
        float before = round.Peak(at - 30 * kFrame, at);
        EXPECT_GT(crack, 0.2f) << "break at sample frame " << at;
        EXPECT_GT(crack, 1.6f * before) << "break at sample frame " << at;
    }
    EXPECT_GT(round.Peak(round.roundStart + 2 * kSecond, round.breaks.front()), 0.05f) << "the wind";
    EXPECT_LT(round.Peak(round.fallEnd + kFrame, round.fallEnd + 2 * kSecond), 1e-4f)
        << "wind after the fall";
}

TEST(SoundManagerTest, RoundWithSoundOffHearsOnlyTheLobbyMusic) {
    HeardRound round(false);
    ASSERT_GT(round.roundStart, 0u);
    ASSERT_FALSE(round.breaks.empty());
    EXPECT_GT(round.Peak(0, round.roundStart), 0.01f) << "the lobby music";
    // The music fades out over the round's first second; then nothing is heard.
    EXPECT_LT(round.Peak(round.roundStart + kSecond + 2 * kFrame, round.Frames()), 1e-4f);
}

TEST(SoundManagerTest, RoundWithMusicOffHasASilentLobbyAndStillCracks) {
    HeardRound round(true, false);
    ASSERT_GT(round.roundStart, round.settingsApplied + kSecond);
    ASSERT_FALSE(round.breaks.empty());
    // The bot's press of the play button clicks just before the round starts.
    EXPECT_LT(round.Peak(round.settingsApplied + kFrame, round.roundStart - 10 * kFrame), 1e-4f);
    EXPECT_GT(round.Peak(round.breaks.front(), round.breaks.front() + 2 * kFrame), 0.2f);
}

}  // namespace
