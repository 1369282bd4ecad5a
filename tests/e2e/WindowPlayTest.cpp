// A player's mouse in the real window's event queue: a click on play starts the round and a drag on
// the joystick walks the character off its spawn.
#include "fixtures/BootedGame.h"

#include "engine/core/Transform.h"
#include "engine/platform/Window.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiQuery.h"
#include "game/flow/GameMaster.h"
#include "game/player/PlayerController.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace {

// The game's screen is the 1080x1920 reference with y up; the window is 540x960 points, y down.
SDL_Event Mouse(Uint32 type, glm::vec2 screen) {
    SDL_Event e{};
    e.type = type;
    int x = static_cast<int>(screen.x * 0.5f);
    int y = static_cast<int>((1920.0f - screen.y) * 0.5f);
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

class WindowPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::WindowOptions options;
        options.offscreen = true;
        std::string error;
        window = eng::Window::Open(options, error);
        ASSERT_TRUE(window) << error;
        ASSERT_TRUE(game.runtime().RunUntil([&] { return game.gameReady == 1; }, 10.0));
    }
    // Queues the event in the platform's own queue and runs the frame that reads it.
    void Send(SDL_Event event) {
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        ASSERT_TRUE(window->PumpEvents(game.runtime()));
        game.runtime().RunFrames(1);
    }
    PlayerController* Player() { return game.runtime().GetWorld().FindFirstActive<PlayerController>(); }

    BootedGame game;
    std::unique_ptr<eng::Window> window;
};

TEST_F(WindowPlayTest, AClickOnPlayStartsTheRoundAndADragWalksTheCharacter) {
    game.runtime().RunFor(0.6);  // the home screen's panels tween in
    eng::Button* play = eng::UiQuery::FindButton("Play");
    ASSERT_NE(play, nullptr);
    glm::vec2 at = eng::UiQuery::ScreenCenter(*play);
    Send(Mouse(SDL_MOUSEBUTTONDOWN, at));
    Send(Mouse(SDL_MOUSEBUTTONUP, at));
    game.runtime().RunFrames(3);
    ASSERT_EQ(GameMaster::I()->TypeStateGame(), TypeStateGame::Playing);

    PlayerController* player = Player();
    ASSERT_NE(player, nullptr);
    glm::vec3 start = player->GetTransform().Position();
    game.runtime().RunFor(0.5);
    EXPECT_LT(glm::distance(player->GetTransform().Position(), start), 0.05f) << "it stands until steered";

    // Press low in the screen's middle and drag up: the joystick's forward.
    glm::vec2 finger(540.0f, 500.0f);
    Send(Mouse(SDL_MOUSEBUTTONDOWN, finger));
    for (int step = 1; step <= 8; ++step) Send(Mouse(SDL_MOUSEMOTION, finger + glm::vec2(0.0f, 25.0f * step)));
    game.runtime().RunFor(0.5);
    glm::vec3 moved = player->GetTransform().Position() - start;
    EXPECT_GT(glm::length(glm::vec2(moved.x, moved.z)), 0.3f) << "the drag walks the character";
    Send(Mouse(SDL_MOUSEBUTTONUP, finger + glm::vec2(0.0f, 200.0f)));
}

TEST_F(WindowPlayTest, TheWheelScrollsTheLeaderboardUnderTheCursorAndEscapeLeavesTheShop) {
    game.runtime().RunFor(0.6);
    // The shop opens from the home screen and Escape, through the window's keys, closes it.
    eng::Button* shop = eng::UiQuery::FindButton("Shop");
    ASSERT_NE(shop, nullptr);
    glm::vec2 at = eng::UiQuery::ScreenCenter(*shop);
    Send(Mouse(SDL_MOUSEBUTTONDOWN, at));
    Send(Mouse(SDL_MOUSEBUTTONUP, at));
    game.runtime().RunFor(0.6);
    ASSERT_TRUE(game.Shown("PanelShop"));
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event key{};
        key.type = type;
        key.key.keysym.sym = SDLK_ESCAPE;
        Send(key);
    }
    game.runtime().RunFor(0.6);
    EXPECT_FALSE(game.Shown("PanelShop"));

    // The leaderboard's rows scroll under the wheel, a notch at a time, toward the rows below.
    eng::SceneObject* board = game.Find("PanelLeaderBoard");
    ASSERT_NE(board, nullptr);
    board->SetActive(true);
    game.runtime().RunFor(1.5);
    auto* rows = game.Find("Rows")->GetComponent<eng::ScrollRect>();
    const float rest = rows->Offset();
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    wheel.wheel.mouseX = 270;
    wheel.wheel.mouseY = 480;
    Send(wheel);
    EXPECT_NEAR(rows->Offset(), rest + 2.0f * rows->wheelStep, 0.5f);
}

TEST(WindowScreenshotKeyTest, F12SavesAPictureOfTheFrameIntoTheDataFolder) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);  // a real window's run, with no display
    TempDir data;
    AppOptions options;
    options.dataDir = data.path;
    options.runSeconds = 0.3;
    GameApp app(options);
    std::string error;
    ASSERT_TRUE(app.Prepare(error)) << error;
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event key{};
        key.type = type;
        key.key.keysym.sym = SDLK_F12;
        ASSERT_EQ(SDL_PushEvent(&key), 1) << SDL_GetError();
    }
    ASSERT_EQ(app.Run(), 0);
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data.path)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("bonefall-", 0) == 0 && entry.path().extension() == ".png") {
            ++pictures;
            EXPECT_GT(entry.file_size(), 1000u) << name;
        }
    }
    EXPECT_EQ(pictures, 1);
}

}  // namespace
