// REPLAY on the result screen plays the fall again in the level: the bodies and the camera take
// their recorded poses as the replay's clock runs, at the chosen speed, with the screens hidden
// and the game standing still; leaving puts the result screen back as it was.
#include "fixtures/BootedGame.h"

#include "app/AutoPlayer.h"
#include "app/ReplayOverlay.h"
#include "app/ReplayScreen.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiQuery.h"
#include "engine/render/Camera.h"
#include "game/replay/FallRecorder.h"
#include "game/player/CameraManager.h"
#include "game/player/CameraXRayUI.h"
#include "game/progression/SkinDict.h"
#include "game/replay/ReplayPlayer.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

TEST(ReplayScreenTest, ReplayPlaysTheFallAgainAtItsSpeedsAndLeavesTheResultScreenAsItWas) {
    BootedGame game;
    eng::SceneObject* driver =
        game.runtime().GetWorld().CreateObject("AutoPlayer", &game.runtime().Scenes().Survivors());
    auto* bot = driver->AddComponent<AutoPlayer>();
    bot->rounds = 1;
    ASSERT_TRUE(game.runtime().RunUntil([&] { return game.Shown("PanelGameWin"); }, 150.0));
    driver->SetActive(false);  // from here on a person is at the screen

    eng::World& world = game.runtime().GetWorld();
    auto* screen = world.FindFirstActive<ReplayScreen>();
    auto* player = world.FindFirstActive<ReplayPlayer>();
    const eng::Replay& fall = world.FindFirstActive<FallRecorder>()->LastFall();
    ASSERT_TRUE(screen && player);
    ASSERT_GT(fall.Length(), 5.0);
    eng::Transform* hips = &game.Find("Player")->GetTransform().Find("Model")->Find("Hips")->Owner().GetTransform();
    const glm::vec3 landed = hips->Position();
    const int track = fall.TrackIndex("Player/Model/Hips");
    ASSERT_GE(track, 0);

    ASSERT_TRUE(game.Press("Replay"));
    game.runtime().RunFrames(2);
    EXPECT_TRUE(player->Playing());
    EXPECT_FALSE(game.Shown("PanelGameWin"));
    EXPECT_TRUE(game.Shown("ReplayCanvas"));
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    // The fall's wind again, but not a second bed over the level's, which still runs.
    EXPECT_TRUE(player->Sounding("Cue_SFX_Wind"));
    EXPECT_FALSE(player->Sounding("Cue_Ambience_City"));

    struct Step {
        const char* press;  // a button, or "" to let it play
        double seconds;     // of real time
        double expect;      // the replay's clock after it, from `from`
    };
    double from = player->Time();
    game.runtime().RunFor(2.0);
    EXPECT_NEAR(player->Time() - from, 2.0, 0.05);
    EXPECT_LT(glm::length(hips->Position() - fall.PoseAt(player->Time(), track).position), 0.01f);
    EXPECT_GT(glm::length(hips->Position() - landed), 5.0f) << "the body is back up in its fall";
    // Speed cycles 1x, 2x, 1/4x, 1/2x; pause stops the clock.
    const Step steps[] = {{"Speed", 1.0, 2.0}, {"Speed", 2.0, 0.5}, {"Speed", 2.0, 1.0}, {"Pause", 1.0, 0.0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.press);
        ASSERT_TRUE(game.Press(step.press));
        from = player->Time();
        game.runtime().RunFor(step.seconds);
        EXPECT_NEAR(player->Time() - from, step.expect, 0.05);
    }
    ASSERT_TRUE(game.Press("Best"));
    EXPECT_NEAR(player->Time(), std::max(0.0, player->BestBreak() - 1.0), 1e-6);
    // The view cycles from the fall as it was (its X-ray close-ups too) to the fall camera alone
    // and the wide shot.
    EXPECT_EQ(player->view, ReplayPlayer::View::XRay);
    for (ReplayPlayer::View next : {ReplayPlayer::View::Fall, ReplayPlayer::View::Wide, ReplayPlayer::View::XRay}) {
        ASSERT_TRUE(game.Press("View"));
        game.runtime().RunFrames(1);
        EXPECT_EQ(player->view, next);
    }

    ASSERT_TRUE(game.Press("Close"));
    // Back where it lay (it may still have been settling in the frames before the press).
    EXPECT_LT(glm::length(hips->Position() - landed), 0.5f);
    game.runtime().RunFrames(2);
    EXPECT_FALSE(player->Playing());
    EXPECT_TRUE(game.Shown("PanelGameWin"));
    EXPECT_FALSE(game.Shown("ReplayCanvas"));
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    // REPLAY was pressed before TAKE came up; it still comes up.
    EXPECT_TRUE(game.runtime().RunUntil([] { return eng::UiQuery::FindButton("Take") != nullptr; }, 3.0));

    // Back leaves it as its close does, and leaves the result screen's own back (TAKE) alone.
    ASSERT_TRUE(game.Press("Replay"));
    ASSERT_TRUE(player->Playing());
    eng::Input::InjectKey(eng::Key::Escape, true);
    game.runtime().RunFrames(1);
    eng::Input::InjectKey(eng::Key::Escape, false);
    game.runtime().RunFrames(3);
    EXPECT_FALSE(player->Playing());
    EXPECT_TRUE(game.Shown("PanelGameWin"));
}

// The replay shows and sounds what the fall did: its rating words at their breaks, its X-ray
// close-ups (in the X-ray view) through the window's own lens, its wind and cracks, and the skin it
// was recorded in; a jump, a pause and leaving keep all of it in step.
TEST(ReplayScreenTest, TheReplayShowsTheWordsAndCloseUpsAndSoundsTheFallInTheSkinItFellIn) {
    BootedGame game;
    eng::SceneObject* driver =
        game.runtime().GetWorld().CreateObject("AutoPlayer", &game.runtime().Scenes().Survivors());
    driver->AddComponent<AutoPlayer>()->rounds = 1;
    ASSERT_TRUE(game.runtime().RunUntil([&] { return game.Shown("PanelGameWin"); }, 150.0));
    driver->SetActive(false);

    eng::World& world = game.runtime().GetWorld();
    auto* player = world.FindFirstActive<ReplayPlayer>();
    auto* overlay = world.FindFirstActive<ReplayOverlay>();
    eng::Replay fall = world.FindFirstActive<FallRecorder>()->LastFall();
    ASSERT_TRUE(player && overlay);
    const eng::ReplayEvent *xray = nullptr, *word = nullptr, *wind = nullptr, *windEnd = nullptr;
    for (const eng::ReplayEvent& e : fall.events) {
        if (e.kind == "xray" && !xray) xray = &e;
        if (e.kind == "break" && !word) word = &e;
        if (e.kind == "sound" && e.name == "Cue_SFX_Wind") wind = &e;
        if (e.kind == "fade" && wind && e.value == wind->value) windEnd = &e;
    }
    ASSERT_TRUE(xray && word && wind && windEnd) << "the fall recorded its close-ups, breaks and wind";
    EXPECT_GT(xray->seconds, 1.0f);
    CameraXRayUI* lens = CameraManager::I()->CameraXRay();
    SkinDict* skin = game.Find("Player")->GetTransform().Find("Model")->Owner().GetComponent<SkinDict>();
    ASSERT_TRUE(lens && skin);
    const auto worn = skin->Shown();
    ASSERT_TRUE(worn.has_value());
    // Recorded in another skin than the one worn now.
    const int other = *worn == TypeSkin::CameraMan ? 2 : 1;
    fall.skin = std::to_string(other);

    std::string error;
    ASSERT_TRUE(player->Play(fall, error)) << error;
    EXPECT_EQ(static_cast<int>(*skin->Shown()), other);
    game.runtime().RunFrames(2);
    EXPECT_TRUE(player->Sounding("Cue_SFX_Wind")) << "the wind from the jump";
    EXPECT_GE(player->SoundsPlaying(), 2u) << "and the scream";

    struct Moment {
        double at;
        ReplayPlayer::View view;
        int word;  // 1 shown, 0 not, -1 either (a word stays up into its close-up)
        bool window;
    };
    const Moment moments[] = {
        {word->time - 0.2, ReplayPlayer::View::XRay, 0, false},
        {word->time + 0.5, ReplayPlayer::View::XRay, 1, false},
        {xray->time + 0.5 * xray->seconds, ReplayPlayer::View::XRay, -1, true},
        {xray->time + 0.5 * xray->seconds, ReplayPlayer::View::Fall, -1, false},
        {xray->time + xray->seconds + 0.3, ReplayPlayer::View::XRay, -1, false},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        player->view = m.view;
        player->Seek(m.at);
        game.runtime().RunFrames(2);
        if (m.word >= 0) {
            EXPECT_EQ(overlay->WordShown(), m.word == 1);
        }
        EXPECT_EQ(overlay->XRayShown(), m.window);
        EXPECT_EQ(lens->Owner().ActiveSelf(), m.window) << "the lens films only the close-ups";
    }
    // The replayed wind follows the fall's speed, as the round's did: faint in the slow motion of a
    // close-up, strong where the body dropped fastest.
    double fastest = 0.0;
    float top = 0.0f;
    const size_t hips = static_cast<size_t>(fall.TrackIndex("Player/Model/Hips"));
    for (double t = wind->time + 0.1; t < windEnd->time; t += 0.1) {
        float v = glm::length(fall.PoseAt(t, hips).position - fall.PoseAt(t - 0.1, hips).position) / 0.1f;
        if (v > top) top = v, fastest = t;
    }
    player->view = ReplayPlayer::View::XRay;
    for (auto [at, low] : {std::pair{xray->time + 0.5 * xray->seconds, true}, std::pair{fastest, false}}) {
        SCOPED_TRACE(at);
        player->Seek(at);
        game.runtime().RunFrames(1);
        if (low)
            EXPECT_LT(player->WindLevel(), 0.4f);
        else
            EXPECT_GT(player->WindLevel(), 0.7f);
    }
    // The wind runs again after a jump into the fall, and not after it has died away.
    player->Seek(windEnd->time - 1.0);
    EXPECT_TRUE(player->Sounding("Cue_SFX_Wind"));
    player->Seek(windEnd->time + 1.0);
    EXPECT_FALSE(player->Sounding("Cue_SFX_Wind"));
    player->Seek(windEnd->time - 1.0);
    player->speed = 0.0f;
    game.runtime().RunFrames(1);
    EXPECT_EQ(player->SoundsPlaying(), 0u) << "a pause silences it";

    player->Leave();
    game.runtime().RunFrames(2);
    EXPECT_EQ(player->SoundsPlaying(), 0u);
    EXPECT_FALSE(lens->Owner().ActiveSelf());
    EXPECT_FALSE(overlay->XRayShown());
    EXPECT_EQ(skin->Shown(), worn) << "the worn skin is back";
}

}  // namespace
