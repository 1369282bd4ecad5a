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
    // Opens an address with the platform's handler; replaced by the desktop app and by tests.
    std::function<void(const std::string&)> openUrl;
    std::vector<std::string> openedUrls;
    // Runs the device's vibration motor for that many milliseconds; empty where there is none (the
    // desktop), set by the browser build where the page offers one.
    std::function<void(int)> vibrate;
    // The wall clock the game reads; empty: the system's. Tests set it to step through hours.
    std::function<std::chrono::system_clock::time_point()> wallClock;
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
    // The wall-clock time now (the device's date and time).
    static std::chrono::system_clock::time_point Now();
};

class Screen {
public:
    static int width();
    static int height();
    static ScreenRect safeArea();
};

}  // namespace eng
