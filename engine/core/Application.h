#pragma once
// App-level facts and platform hooks: the persistent data folder, opening an address, the screen.
#include "engine/core/Rect.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// A rectangle of the screen in pixels, origin at the bottom-left corner.
using ScreenRect = Rect;

struct AppState {
    std::string persistentDataPath;
    bool headless = true;
    int screenWidth = 1080;
    int screenHeight = 1920;
    // The part of the screen clear of notches and system bars; empty means the whole screen.
    ScreenRect safeArea;
    // Pixels at the bottom of the screen taken by a strip of the platform's (an ad banner) that the
    // game's canvases lay out above; 0 when none shows.
    float bottomStrip = 0.0f;
    // Opens an address with the platform's handler; replaced by the desktop app and by tests.
    std::function<void(const std::string&)> openUrl;
    std::vector<std::string> openedUrls;
    // Runs the device's vibration motor for that many milliseconds; empty where there is none (the
    // desktop), set by the browser build where the page offers one.
    std::function<void(int)> vibrate;
};

class Application {
public:
    static const std::string& PersistentDataPath();
    static bool IsHeadless();
    // Records the address and hands it to the platform hook, if one is set. Only http and https
    // addresses are opened; any other is refused with a warning.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedUrls();
    // Hands a buzz of `milliseconds` to the platform's motor; nothing where there is none.
    static void Vibrate(int milliseconds);
    // The XDG data folder of the game ($XDG_DATA_HOME/bonefall or ~/.local/share/bonefall).
    static std::string DefaultDataPath();
    // The wall-clock time now, as the runtime's wall clock reads it (the device's, unless set).
    static std::chrono::system_clock::time_point Now();
};

class Screen {
public:
    static int width();
    static int height();
    static ScreenRect safeArea();
    // The strip at the bottom that canvases keep clear of (see AppState::bottomStrip).
    static float bottomStrip();
    static void SetBottomStrip(float pixels);
    // The screen above that strip.
    static ScreenRect layoutArea();
};

}  // namespace eng
