// REPLAY on the result screen plays the fall again in the level: the bodies and the camera take
// their recorded poses as the replay's clock runs, at the chosen speed, with the screens hidden
// and the game standing still; leaving puts the result screen back as it was.
#include "fixtures/BootedGame.h"

#include "app/AutoPlayer.h"
#include "app/ReplayScreen.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/replay/FallRecorder.h"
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
    ASSERT_TRUE(game.Press("View"));
    game.runtime().RunFrames(1);
    EXPECT_EQ(player->view, ReplayPlayer::View::Wide);

    ASSERT_TRUE(game.Press("Close"));
    // Back where it lay (it may still have been settling in the frames before the press).
    EXPECT_LT(glm::length(hips->Position() - landed), 0.5f);
    game.runtime().RunFrames(2);
    EXPECT_FALSE(player->Playing());
    EXPECT_TRUE(game.Shown("PanelGameWin"));
    EXPECT_FALSE(game.Shown("ReplayCanvas"));
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);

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

}  // namespace
