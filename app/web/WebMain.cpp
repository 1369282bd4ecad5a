// bonefall in the browser: the same GameApp as the desktop program, driven by the page's
// animation frames instead of a loop, with its data in the browser's IndexedDB (mounted at /data
// by pre.js before main runs) and its content packed at /content.
//
// The page talks to it through a few exported functions (see pre.js's `bonefall` object):
// the state line of --run-seconds with some facts of the fall, where a button is on the page,
// and two test hooks. The replay's clip is recorded by the page (clip.js, through WebClipShare).
#include "app/GameApp.h"
#include "app/ReplayScreen.h"
#include "app/WebClipShare.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/media/WebPageRecorder.h"
#include "engine/platform/WebPlatform.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"
#include "engine/ui/UiQuery.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/player/RagdollControl.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace {

// The page's query string (?seed=3&level=2) as the options a command line would give.
EM_JS(char*, bonefall_query, (), {
    var text = (typeof location != 'undefined' && location.search) ? location.search : "";
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// Tells the page's storage to copy /data into IndexedDB if any file there changed (pre.js).
EM_JS(void, bonefall_persist, (), {
    if (Module['bonefallStorage']) Module['bonefallStorage'].persistIfChanged();
});

EM_JS(void, bonefall_frame_drawn, (double ms, int drawn), {
    if (Module['bonefallFrame']) Module['bonefallFrame'](ms, drawn);
});

EM_JS(void, bonefall_open_url, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

// Whether the page can vibrate, and a buzz (Module.bonefallVibrate counts them for the test).
EM_JS(int, bonefall_can_vibrate, (), { return typeof navigator != 'undefined' && !!navigator.vibrate; });
EM_JS(void, bonefall_vibrate, (int ms), {
    if (Module['bonefallVibrate']) Module['bonefallVibrate'](ms);
    navigator.vibrate(ms);
});

EM_JS(void, bonefall_failed, (const char* why), {
    if (Module['bonefallFailed']) Module['bonefallFailed'](UTF8ToString(why));
});

struct WebGame {
    GameApp* app = nullptr;
    eng::GlRenderer* renderer = nullptr;
    double last = 0.0;
    long long frames = 0;
    bool paused = false;
    bool stopped = false;  // taken over by another tab: no more frames, no more writes
    std::string state;     // the last answer of bonefall_state, kept alive for the caller
};

WebGame g_game;

// Reads the whole number after `name=` in the query, if it is there and fits.
bool QueryNumber(const std::string& query, const std::string& name, long long low, long long high,
                 long long& out) {
    std::string key = name + "=";
    size_t at = 0;
    while ((at = query.find(key, at)) != std::string::npos) {
        if (at == 0 || query[at - 1] == '?' || query[at - 1] == '&') {
            const char* begin = query.c_str() + at + key.size();
            char* end = nullptr;
            long long value = std::strtoll(begin, &end, 10);
            if (end != begin && (*end == '\0' || *end == '&') && value >= low && value <= high) {
                out = value;
                return true;
            }
            return false;
        }
        at += key.size();
    }
    return false;
}

// The word after `name=` in the query, if it is one of `allowed`.
bool QueryWord(const std::string& query, const std::string& name, std::initializer_list<const char*> allowed,
               std::string& out) {
    std::string key = name + "=";
    for (size_t at = query.find(key); at != std::string::npos; at = query.find(key, at + key.size())) {
        if (at != 0 && query[at - 1] != '?' && query[at - 1] != '&') continue;
        size_t begin = at + key.size();
        std::string word = query.substr(begin, query.find('&', begin) - begin);
        for (const char* candidate : allowed)
            if (word == candidate) {
                out = word;
                return true;
            }
        return false;
    }
    return false;
}

AppOptions OptionsFromPage() {
    AppOptions options;
    options.headless = false;
    options.gles = true;
    options.dataDir = "/data";
    options.contentDir = "/content";
    char* raw = bonefall_query();
    std::string query = raw ? raw : "";
    std::free(raw);
    long long value = 0;
    if (QueryNumber(query, "seed", 0, 4294967295LL, value)) {
        options.seed = static_cast<uint32_t>(value);
        options.seedSet = true;
    }
    if (QueryNumber(query, "level", 0, 2147483647LL, value)) options.startLevel = value;
    QueryWord(query, "ads", {"house", "none", "fail"}, options.ads);
    return options;
}

void FindRenderer() {
    g_game.renderer = dynamic_cast<eng::GlRenderer*>(&g_game.app->GetRuntime().GetRenderer());
}

// After the context came back: a renderer of the new context, its caches empty.
void RebuildRenderer() {
    std::string error;
    std::unique_ptr<eng::GlRenderer> renderer = eng::GlRenderer::Create(true, error);
    if (!renderer) {
        eng::Logger::Error("Could not rebuild the renderer after the WebGL context came back: " + error);
        return;
    }
    g_game.renderer = renderer.get();
    g_game.app->GetRuntime().SetRenderer(std::move(renderer));
    eng::Logger::Info("WebGL context back; drawing again with " + g_game.app->GetWindow()->Describe());
}

void OnVisibility(bool hidden) {
    if (!g_game.app || hidden == g_game.paused || g_game.stopped) return;
    g_game.paused = hidden;
    eng::Runtime& runtime = g_game.app->GetRuntime();
    runtime.ApplicationPause(hidden);
    if (hidden) {
        // The page may never come back: what the game keeps goes to storage now.
        if (runtime.GetPrefs().Dirty()) runtime.GetPrefs().Save();
        bonefall_persist();
    } else {
        // The hidden time is no frame time.
        g_game.last = emscripten_get_now();
    }
}

void Frame() {
    WebGame& game = g_game;
    eng::Runtime& runtime = game.app->GetRuntime();
    eng::Window& window = *game.app->GetWindow();
    window.PumpEvents(runtime);
    if (eng::web::ContextLost() && game.renderer) {
        // The old renderer's objects are gone with the context: the game goes on undrawn.
        game.renderer = nullptr;
        runtime.SetRenderer(nullptr);
        eng::Logger::Warning("WebGL context lost; the game runs on undrawn until it comes back");
    }
    if (eng::web::TakeContextRestored()) RebuildRenderer();
    double now = emscripten_get_now();
    // A long stall (a debugger, a blocked tab) is not a huge step of the game.
    double dt = game.frames == 0 ? 1.0 / 60.0 : std::clamp((now - game.last) / 1000.0, 0.0, 0.25);
    game.last = now;
    if (game.renderer)
        game.renderer->SetTarget(window.DrawableWidth(), window.DrawableHeight(), window.GameArea());
    runtime.Frame(dt);
    ++game.frames;
    bonefall_frame_drawn(emscripten_get_now() - now, game.renderer != nullptr);
    bonefall_persist();
}

}  // namespace

extern "C" {

// The state line of --run-seconds, and facts of the page run: frames, whether the round is ready to
// play, whether the player falls and how long, the ragdoll root's height, whether anything is
// drawn and whether the game is paused.
EMSCRIPTEN_KEEPALIVE const char* bonefall_state() {
    if (!g_game.app) return "{}";
    nlohmann::ordered_json line = nlohmann::ordered_json::parse(g_game.app->StateLine());
    line["frames"] = g_game.frames;
    bool falling = false;
    double fallSeconds = 0.0, height = 0.0;
    GamePlayController* round = GamePlayController::I();
    if (PlayerController* player = round ? round->PlayerController() : nullptr) {
        falling = player->PlayerMovement() && player->PlayerMovement()->IsFall();
        if (falling) fallSeconds = g_game.app->GetRuntime().GetClock().time() - player->TimeFall();
        RagdollControl* ragdoll = player->RagdollControl();
        eng::Transform* root = ragdoll ? ragdoll->RootIK() : nullptr;
        height = root ? root->Position().y : player->GetTransform().Position().y;
    }
    line["ready"] = round && round->IsGameReady();
    line["landed"] = round && round->IsEndGame();
    line["falling"] = falling;
    line["fallSeconds"] = fallSeconds;
    line["height"] = height;
    line["drawing"] = g_game.renderer != nullptr;
    line["paused"] = g_game.paused;
    line["stopped"] = g_game.stopped;
    g_game.state = line.dump();
    return g_game.state.c_str();
}

// Where the centre of the named button is on the page, as "[x, y]" in CSS pixels, or "null" when
// no such button can be pressed now.
EMSCRIPTEN_KEEPALIVE const char* bonefall_button(const char* name) {
    if (!g_game.app || !name) return "null";
    eng::Button* button = eng::UiQuery::FindButton(name);
    if (!button || !eng::UiQuery::IsClickable(*button)) return "null";
    const eng::AppState& app = g_game.app->GetRuntime().GetApp();
    glm::vec2 screen(static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight));
    glm::vec2 page = eng::web::ScreenToPage(eng::UiQuery::ScreenCenter(*button), screen);
    g_game.state = nlohmann::json::array({page.x, page.y}).dump();
    return g_game.state.c_str();
}

// Where a point of the game's screen (fractions of its width and height from the bottom-left) is
// on the page, as "[x, y]" in CSS pixels.
EMSCRIPTEN_KEEPALIVE const char* bonefall_screen_point(double fx, double fy) {
    if (!g_game.app) return "null";
    const eng::AppState& app = g_game.app->GetRuntime().GetApp();
    glm::vec2 screen(static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight));
    glm::vec2 page = eng::web::ScreenToPage(
        glm::vec2(static_cast<float>(fx) * screen.x, static_cast<float>(fy) * screen.y), screen);
    g_game.state = nlohmann::json::array({page.x, page.y}).dump();
    return g_game.state.c_str();
}

// A test hook: adds coins the way a reward does, which saves at once. Returns the new total.
EMSCRIPTEN_KEEPALIVE double bonefall_add_coins(double coins) {
    GameMaster* master = GameMaster::I();
    if (!master) return -1.0;
    // Whole coins only, and no more than a balance holds: NaN and anything below 1 pay nothing.
    const double most = 9.2e18;
    master->AddMONEY(coins >= most  ? static_cast<int64_t>(most)
                     : coins >= 1.0 ? static_cast<int64_t>(coins)
                                    : 0);
    return static_cast<double>(master->MONEY());
}

// The page is going away (pagehide): keep what can be kept.
EMSCRIPTEN_KEEPALIVE void bonefall_page_hide() { OnVisibility(true); }

// Another tab takes the game over: what this one kept goes to storage, then it stops for good (the
// page stops copying to IndexedDB once that copy is done; see pre.js).
EMSCRIPTEN_KEEPALIVE void bonefall_stop() {
    if (!g_game.app || g_game.stopped) return;
    OnVisibility(true);
    g_game.stopped = true;
    emscripten_pause_main_loop();
}

}  // extern "C"

int main() {
    static GameApp app(OptionsFromPage());
    std::string error;
    if (!app.Prepare(error)) {
        std::fprintf(stderr, "bonefall: %s\n", error.c_str());
        bonefall_failed(error.c_str());
        return 2;
    }
    g_game.app = &app;
    FindRenderer();
    app.GetRuntime().GetApp().openUrl = [](const std::string& url) { bonefall_open_url(url.c_str()); };
    if (bonefall_can_vibrate()) app.GetRuntime().GetApp().vibrate = [](int ms) { bonefall_vibrate(ms); };
    eng::web::SetVisibilityHandler(OnVisibility);
    app.Boot();
    // SHARE on the replay screen: the page records the clip.
    if (ReplayScreen* replays = app.GetRuntime().GetWorld().FindFirstActive<ReplayScreen>()) {
        auto* share = replays->Owner().AddComponent<WebClipShare>();
        share->page = std::make_unique<eng::WebPageRecorder>();
        share->area = [] { return g_game.app->GetWindow()->GameArea(); };
        share->clock = [] { return emscripten_get_now() / 1000.0; };
    }
    bonefall_persist();
    if (eng::web::PageHidden()) OnVisibility(true);
    // 0 frames per second: on the browser's animation frame. Never returns.
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
