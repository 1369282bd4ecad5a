/*
 * Answers questions about the app and its screen from the AppState of the current Runtime, and
 * passes requests to the platform hooks stored there. Calls that go through Runtime::Require need
 * a runtime; Now and DefaultDataPath also work without one. SetBottomStrip stores a height that
 * layoutArea later takes off the screen.
 */
#include "engine/core/Application.h"

#include <algorithm>

#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/services/WebAddress.h"

#include <cstdlib>

namespace eng {

const std::string& Application::PersistentDataPath() {
    return Runtime::Require().GetApp().persistentDataPath;
}
bool Application::IsHeadless() { return Runtime::Require().GetApp().headless; }

void Application::OpenURL(const std::string& url) {
    AppState& app = Runtime::Require().GetApp();
    if (!WebAddress::IsWeb(url)) {
        Logger::Warning("Not opened: only http and https addresses are, not " + WebAddress::ForLog(url));
        return;
    }
    // Recorded before the hook runs and even when none is set, so OpenedUrls also lists addresses
    // accepted in a headless run.
    app.openedUrls.push_back(url);
    Logger::Info("Open URL " + WebAddress::ForLog(url));
    if (app.openUrl) app.openUrl(url);
}

std::chrono::system_clock::time_point Application::Now() {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->GetWallClock().Instant() : std::chrono::system_clock::now();
}

void Application::Vibrate(int milliseconds) {
    AppState& app = Runtime::Require().GetApp();
    if (app.vibrate && milliseconds > 0) app.vibrate(milliseconds);
}

const std::vector<std::string>& Application::OpenedUrls() { return Runtime::Require().GetApp().openedUrls; }

std::string Application::DefaultDataPath() {
    // A variable set to an empty string counts as unset. With neither variable, the folder is
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/bonefall";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/bonefall";
    return "bonefall-data";
}

int Screen::width() { return Runtime::Require().GetApp().screenWidth; }
int Screen::height() { return Runtime::Require().GetApp().screenHeight; }

ScreenRect Screen::safeArea() {
    const AppState& app = Runtime::Require().GetApp();
    if (app.safeArea.width > 0.0f && app.safeArea.height > 0.0f) return app.safeArea;
    return {0.0f, 0.0f, static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight)};
}

float Screen::bottomStrip() { return Runtime::Require().GetApp().bottomStrip; }

void Screen::SetBottomStrip(float pixels) {
    AppState& app = Runtime::Require().GetApp();
    // The strip takes at most half the screen: on a height of 1920, asking for 1200 stores 960.
    app.bottomStrip = std::clamp(pixels, 0.0f, static_cast<float>(app.screenHeight) * 0.5f);
}

ScreenRect Screen::layoutArea() {
    const AppState& app = Runtime::Require().GetApp();
    // Capped again because the height may have shrunk since the strip was set: 960 stored, then a
    // height of 1080, gives a strip of 540.
    float strip = std::min(app.bottomStrip, static_cast<float>(app.screenHeight) * 0.5f);
    return {0.0f, strip, static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight) - strip};
}

}  // namespace eng
