// The window's event edge, driven through the platform's real event queue on an offscreen surface:
// what a player's mouse, fingers, keys and app switching become inside the runtime.
#include "fixtures/TestScene.h"

#include "engine/input/Input.h"
#include "engine/platform/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps the calls in order, so a test sees a doubled pause as well as a wrong sequence.
class PauseLog : public eng::Component {
public:
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
    std::vector<bool> calls;
};

// SDL copies the event into its queue, so the local may go away. A failed ASSERT leaves just this
// helper, and the calling test carries on.
void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

// Motion and button events keep their coordinates in different members of the SDL union, so the
// type decides which one to fill. Any type other than motion is filled in as a left button event.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

// Just the keycode is filled in and the scancode stays zero, so these tests depend on keys being
// recognised by keycode.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::WindowOptions options;
        options.offscreen = true;
        std::string error;
        window = eng::Window::Open(options, error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null window.
        ASSERT_TRUE(window) << error;
        pauses = scene.Create("Pauses")->AddComponent<PauseLog>();
        scene->RunFrames(1);
    }
    // Hands the queued events over and runs the frame that applies them.
    bool Pump() {
        // The result is kept until the frame has run, so even a closing pump still delivers its
        // events to the scene.
        bool open = window->PumpEvents(*scene);
        scene->RunFrames(1);
        return open;
    }

    TestScene scene;  // 1080x1920 screen, the game's reference
    std::unique_ptr<eng::Window> window;
    PauseLog* pauses = nullptr;
};

TEST_F(WindowTest, TheMouseIsThePrimaryPointerInTheGamesScreenWithYUp) {
    EXPECT_EQ(window->DrawableWidth(), 540);
    EXPECT_EQ(window->DrawableHeight(), 960);
    // The window is half the size of the game screen, so x becomes 270. SDL counts y downwards:
    // 240 of 960 from the top is 1920 x 0.75 = 1440 from the bottom.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 135, 240));  // a quarter across, a quarter down
    ASSERT_TRUE(Pump());
    EXPECT_TRUE(eng::Input::GetPointerDown());
    EXPECT_EQ(eng::Input::PointerPosition(), glm::vec2(270, 1440));

    Push(Mouse(SDL_MOUSEMOTION, 270, 480));
    Push(Mouse(SDL_MOUSEBUTTONUP, 270, 480));
    ASSERT_TRUE(Pump());
    EXPECT_TRUE(eng::Input::GetPointerUp());
    EXPECT_EQ(eng::Input::PointerPosition(), glm::vec2(540, 960));
}

TEST_F(WindowTest, FingersAreTouchesOfTheirOwnBesideTheMouse) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window, not pixels: 0.5 x 1080 = 540, and (1
    // - 0.25) x 1920 = 1440.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    Push(finger);
    // The same struct is used again, so the second finger keeps y at 0.25.
    finger.tfinger.fingerId = 78;
    finger.tfinger.x = 0.25f;
    Push(finger);
    ASSERT_TRUE(Pump());
    ASSERT_EQ(eng::Input::TouchCount(), 2);
    EXPECT_EQ(eng::Input::GetTouch(0).position, glm::vec2(540, 1440));
    EXPECT_EQ(eng::Input::GetTouch(1).position, glm::vec2(270, 1440));
    EXPECT_NE(eng::Input::GetTouch(0).fingerId, eng::Input::GetTouch(1).fingerId);
    EXPECT_NE(eng::Input::GetTouch(0).fingerId, 0) << "pointer 0 is the mouse";

    // The struct still carries id 78, so it is the second finger that lifts.
    finger.type = SDL_FINGERUP;
    Push(finger);
    ASSERT_TRUE(Pump());
    // The first pump delivers the release; the count is read after one more frame.
    ASSERT_TRUE(Pump());
    EXPECT_EQ(eng::Input::TouchCount(), 1);
}

TEST_F(WindowTest, ArrowsWasdAndEscapeReachTheKeysTheGameReads) {
    Push(KeyEvent(SDL_KEYDOWN, SDLK_LEFT));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_w));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    ASSERT_TRUE(Pump());
    EXPECT_TRUE(eng::Input::GetKeyDown(eng::Key::LeftArrow));
    EXPECT_TRUE(eng::Input::GetKey(eng::Key::W));
    EXPECT_TRUE(eng::Input::GetKeyDown(eng::Key::Escape));
    Push(KeyEvent(SDL_KEYUP, SDLK_LEFT));
    ASSERT_TRUE(Pump());
    EXPECT_TRUE(eng::Input::GetKeyUp(eng::Key::LeftArrow));
    // W was pressed a frame earlier and not released, so it still reads as held.
    EXPECT_TRUE(eng::Input::GetKey(eng::Key::W));
}

TEST_F(WindowTest, LeavingAndComingBackPauseOnceEachAndClosingEndsTheRun) {
    // Minimising also takes the focus away: still one pause, and one resume on the way back.
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    // Both events go into one pump, so the second must be recognised as part of the same
    // departure.
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    ASSERT_TRUE(Pump());
    EXPECT_EQ(pauses->calls, std::vector<bool>({true}));
    Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    ASSERT_TRUE(Pump());
    EXPECT_EQ(pauses->calls, std::vector<bool>({true, false}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // A quit event shows up as a false result from the pump, which is the signal to end the run.
    EXPECT_FALSE(Pump());
}

}  // namespace
