// The browser's Window: the page's canvas with a WebGL 2 context (OpenGL ES 3.0), its touch, mouse
// and key events, the page's visibility as ApplicationPause, and the context's loss and return.
// It stands beside the SDL window (Window.cpp) behind the same Window interface; only the
// emscripten build compiles it, and that build leaves Window.cpp out.
#ifdef __EMSCRIPTEN__

#include "engine/core/Runtime.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/WebPlatform.h"
#include "engine/platform/Window.h"
#include "engine/ui/EventSystem.h"

#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

// The canvas's top-left corner on the page, in CSS pixels.
EM_JS(void, bonefall_canvas_origin, (double* out), {
    var canvas = document.getElementById("canvas");
    var rect = canvas ? canvas.getBoundingClientRect() : {left : 0, top : 0};
    HEAPF64[out >> 3] = rect.left;
    HEAPF64[(out >> 3) + 1] = rect.top;
});

// The browser's back (a phone's back gesture) closes the game's panels: one history entry is pushed
// for each panel shown with a back button, and going back over one closes the panel on top. The
// entries a panel's own close button leaves behind are gone back over quietly.
EM_JS(void, bonefall_history_listen, (), {
    Module.bonefallPops = 0;
    Module.bonefallSkips = 0;
    window.addEventListener(
        "popstate", function() {
            if (Module.bonefallSkips > 0) {
                Module.bonefallSkips--;
                return;
            }
            Module.bonefallPops++;
        });
});
EM_JS(void, bonefall_history_push, (int count), {
    for (var i = 0; i < count; i++) history.pushState({bonefallPanel : true}, "");
});
EM_JS(void, bonefall_history_drop, (int count), {
    Module.bonefallSkips++;
    history.go(-count);
});
EM_JS(int, bonefall_history_take_pops, (), {
    var pops = Module.bonefallPops || 0;
    Module.bonefallPops = 0;
    return pops;
});

namespace eng {

namespace {

// A CSS selector for the emscripten calls. The canvas origin helper looks up the same element by
// its id, so the two must change together.
constexpr const char* kCanvas = "#canvas";
// Phones report up to 3 or 4 device pixels per CSS pixel; past 2 the picture looks no sharper at
// arm's length and costs the GPU more than twice as much.
constexpr double kMostPixelRatio = 2.0;

// Translates the browser's KeyboardEvent.code, which names a key by its place on the keyboard and
// not by the letter it types, so W, A, S and D keep their positions on other layouts. A code
// outside the table gives Key::None, and OnKey then leaves the event to the page.
Key MapKey(const char* code) {
    struct Entry {
        const char* code;
        Key key;
    };
    static const Entry kKeys[] = {
        {"ArrowLeft", Key::LeftArrow},
        {"ArrowRight", Key::RightArrow},
        {"ArrowUp", Key::UpArrow},
        {"ArrowDown", Key::DownArrow},
        {"KeyW", Key::W},
        {"KeyA", Key::A},
        {"KeyS", Key::S},
        {"KeyD", Key::D},
        {"Escape", Key::Escape},
        {"Space", Key::Space},
        {"Enter", Key::Enter},
        {"NumpadEnter", Key::Enter},
        {"Backspace", Key::Backspace},
        {"Tab", Key::Tab},
        {"KeyR", Key::R},
    };
    for (const Entry& entry : kKeys)
        if (std::strcmp(code, entry.code) == 0) return entry.key;
    return Key::None;
}

// An event as the page gave it, held until the next frame's PumpEvents: positions in CSS pixels
// from the canvas's top-left corner.
struct PageEvent {
    InputEvent::Type type = InputEvent::Type::PointerMove;
    int id = 0;
    float x = 0.0f, y = 0.0f;
    Key key = Key::None;
    bool down = false;
    float scroll = 0.0f;  // wheel notches, up positive
};

}  // namespace

struct WebWindowState {
    WindowOptions options;
    EmscriptenWebGLContextAttributes attributes{};
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::vector<PageEvent> events;
    bool mouseHeld = false;
    // Touches get small pointer ids after the mouse's 0, in the order they first touched.
    std::map<long, int> fingers;
    int nextFinger = 1;
    int drawableWidth = 1, drawableHeight = 1;
    double cssWidth = 1.0, cssHeight = 1.0;
    bool hidden = false;
    bool lost = false;
    bool restored = false;
    std::function<void(bool)> visibility;
    // The history entries pushed for panels and not yet gone back over, the panels shown with a
    // back button at the last frame, and those closing because the browser went back.
    int historyEntries = 0;
    int backTargets = 0;
    int closingByBack = 0;

    ~WebWindowState();

    // Follows the canvas's CSS size: the drawable is that many device pixels (at most 2 per CSS
    // pixel).
    void Resize() {
        double w = 1.0, h = 1.0;
        emscripten_get_element_css_size(kCanvas, &w, &h);
        cssWidth = std::max(w, 1.0);
        cssHeight = std::max(h, 1.0);
        // A 400 x 300 canvas at ratio 3 is held to ratio 2 and gets 800 x 600 pixels; a ratio
        // below 1, as on a zoomed-out page, counts as 1.
        double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMostPixelRatio);
        int pw = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
        int ph = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
        // Setting a canvas's size clears its drawing buffer even when the size is unchanged, so it
        // is done only on a real change.
        if (pw != drawableWidth || ph != drawableHeight) {
            emscripten_set_canvas_element_size(kCanvas, pw, ph);
            drawableWidth = pw;
            drawableHeight = ph;
        }
    }

    Rect Area() const { return Letterbox::Fit(drawableWidth, drawableHeight, options.aspect, options.tallestAspect); }

    // Scales CSS pixels to device pixels and flips y, since the page counts down from the top and
    // the drawable up from the bottom. With an 800 x 450 canvas and a 1600 x 900 drawable, (200,
    // 100) becomes (400, 700).
    glm::vec2 ToDrawable(float x, float y) const {
        float sx = static_cast<float>(drawableWidth / cssWidth);
        float sy = static_cast<float>(drawableHeight / cssHeight);
        return {x * sx, static_cast<float>(drawableHeight) - y * sy};
    }

    // Keeps one history entry for each panel that Back could close, and closes the panel on top
    // when the browser goes back over one.
    void FollowHistory(EventSystem& ui) {
        for (int pops = bonefall_history_take_pops(); pops > 0; --pops) {
            historyEntries = std::max(0, historyEntries - 1);
            if (ui.Back()) {
                ++closingByBack;
            } else {
                // Not closable now (an ad card still counting down): the entry comes back.
                bonefall_history_push(1);
                ++historyEntries;
            }
        }
        int open = ui.OpenBackTargets();
        if (open > backTargets) {
            bonefall_history_push(open - backTargets);
            historyEntries += open - backTargets;
        } else if (open < backTargets) {
            int closed = backTargets - open;
            int byBack = std::min(closed, closingByBack);
            closingByBack -= byBack;
            int stale = std::min(closed - byBack, historyEntries);
            if (stale > 0) {
                bonefall_history_drop(stale);
                historyEntries -= stale;
            }
        }
        backTargets = open;
    }

    // Client coordinates and the canvas corner are both measured from the viewport, so their
    // difference is the position on the canvas. The corner is read when the event arrives, as the
    // page may scroll or change its layout before the next PumpEvents.
    void Queue(InputEvent::Type type, int id, double clientX, double clientY) {
        double origin[2] = {0.0, 0.0};
        bonefall_canvas_origin(origin);
        PageEvent event;
        event.type = type;
        event.id = id;
        event.x = static_cast<float>(clientX - origin[0]);
        event.y = static_cast<float>(clientY - origin[1]);
        events.push_back(event);
    }

    bool MakeContext() {
        context = emscripten_webgl_create_context(kCanvas, &attributes);
        // Emscripten reports failure as zero or a negative value. Both are stored as 0, so a plain
        // truth test tells whether there is a context to destroy.
        if (context <= 0) {
            context = 0;
            return false;
        }
        return emscripten_webgl_make_context_current(context) == EMSCRIPTEN_RESULT_SUCCESS;
    }
};

namespace {

// Lets the free functions in eng::web reach the window. It owns nothing: Open sets it once the
// window is ready, and the state's destructor clears it if it still points there.
WebWindowState* g_window = nullptr;

// Turns the left button into pointer 0. A move or release counts only after a press on the canvas,
// so plain hovering and clicks begun elsewhere on the page stay with the page.
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    auto* w = static_cast<WebWindowState*>(data);
    // Moves are exempt from the button test because no button change causes them; mouseHeld
    // decides for them instead.
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        w->mouseHeld = true;
        w->Queue(InputEvent::Type::PointerDown, 0, e->clientX, e->clientY);
        return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        if (!w->mouseHeld) return EM_FALSE;
        w->Queue(InputEvent::Type::PointerMove, 0, e->clientX, e->clientY);
        return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        if (!w->mouseHeld) return EM_FALSE;
        w->mouseHeld = false;
        w->Queue(InputEvent::Type::PointerUp, 0, e->clientX, e->clientY);
        return EM_TRUE;
    default: return EM_FALSE;
    }
}

// Gives a new touch its pointer id and looks that id up for its moves and its end. An end or a
// cancel queues its last position before the finger is forgotten.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    auto* w = static_cast<WebWindowState*>(data);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = e->touches[i];
        // The browser lists the other fingers still on the screen too; only the changed ones
        // belong to this event.
        if (!touch.isChanged) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            int id = w->nextFinger++;
            w->fingers[touch.identifier] = id;
            w->Queue(InputEvent::Type::PointerDown, id, touch.clientX, touch.clientY);
            continue;
        }
        auto it = w->fingers.find(touch.identifier);
        // A touch whose start was not recorded here has no pointer id, so its later events are
        // dropped.
        if (it == w->fingers.end()) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            w->Queue(InputEvent::Type::PointerMove, it->second, touch.clientX, touch.clientY);
        } else {
            w->Queue(type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? InputEvent::Type::PointerCancel
                                                          : InputEvent::Type::PointerUp,
                     it->second, touch.clientX, touch.clientY);
            w->fingers.erase(it);
        }
    }
    // The page neither scrolls nor zooms under a finger, and no mouse events are made up from it.
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
    auto* w = static_cast<WebWindowState*>(data);
    Key key = MapKey(e->code);
    if (key == Key::None) return EM_FALSE;
    // Auto-repeat is not queued, so a held key gives one press and one release. The repeats are
    // still consumed below, or the page would scroll while an arrow is held.
    if (!e->repeat) {
        PageEvent event;
        event.type = InputEvent::Type::Key;
        event.key = key;
        event.down = type == EMSCRIPTEN_EVENT_KEYDOWN;
        w->events.push_back(event);
    }
    // The arrows and the space bar would scroll the page.
    return EM_TRUE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* data) {
    auto* w = static_cast<WebWindowState*>(data);
    w->Queue(InputEvent::Type::Scroll, 0, e->mouse.clientX, e->mouse.clientY);
    // Lines or pixels, the page's wheel is about 100 pixels a notch; down the page is positive there.
    double notches = e->deltaMode == DOM_DELTA_PIXEL ? e->deltaY / 100.0 : e->deltaY;
    if (e->deltaMode == DOM_DELTA_PAGE) notches *= 3.0;
    w->events.back().scroll = static_cast<float>(-notches);
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    auto* w = static_cast<WebWindowState*>(data);
    bool hidden = e->hidden != 0;
    // Reports only real changes, so the handler does not hear the same state twice.
    if (hidden == w->hidden) return EM_FALSE;
    w->hidden = hidden;
    // Called straight from the browser's event and not queued, because PumpEvents does not run
    // while the frame loop is stopped.
    if (w->visibility) w->visibility(hidden);
    return EM_FALSE;
}

EM_BOOL OnContextLost(int, const void*, void* data) {
    static_cast<WebWindowState*>(data)->lost = true;
    // Handled, so the browser may give the context back.
    return EM_TRUE;
}

EM_BOOL OnContextRestored(int, const void*, void* data) {
    auto* w = static_cast<WebWindowState*>(data);
    // The old handle's objects died with it; a new handle on the same canvas starts clean.
    if (w->context) emscripten_webgl_destroy_context(w->context);
    w->context = 0;
    // If no context can be made, lost stays set and ContextLost goes on reporting it.
    if (w->MakeContext()) {
        w->lost = false;
        w->restored = true;
    }
    return EM_TRUE;
}

}  // namespace

WebWindowState::~WebWindowState() {
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_wheel_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    if (context) emscripten_webgl_destroy_context(context);
    if (g_window == this) g_window = nullptr;
}

// Adds nothing to the state; it only gives it the name Window knows it by.
struct Window::Impl : WebWindowState {};

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    impl->options.gles = true;
    EmscriptenWebGLContextAttributes& a = impl->attributes;
    emscripten_webgl_init_context_attributes(&a);
    a.majorVersion = 2;
    a.minorVersion = 0;
    a.alpha = EM_FALSE;
    a.depth = EM_TRUE;
    a.stencil = EM_FALSE;
    a.antialias = EM_FALSE;
    a.premultipliedAlpha = EM_FALSE;
    a.preserveDrawingBuffer = EM_FALSE;
    a.enableExtensionsByDefault = EM_TRUE;
    impl->Resize();
    if (!impl->MakeContext()) {
        error = "this browser gives no WebGL 2 context (OpenGL ES 3.0) to draw the game with";
        return nullptr;
    }
    WebWindowState* w = impl.get();
    emscripten_set_mousedown_callback(kCanvas, w, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, w, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, w, EM_TRUE, OnMouse);
    emscripten_set_wheel_callback(kCanvas, w, EM_TRUE, OnWheel);
    bonefall_history_listen();
    emscripten_set_touchstart_callback(kCanvas, w, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, w, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, w, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, w, EM_TRUE, OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, w, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, w, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(w, EM_TRUE, OnVisibility);
    emscripten_set_webglcontextlost_callback(kCanvas, w, EM_TRUE, OnContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, w, EM_TRUE, OnContextRestored);
    EmscriptenVisibilityChangeEvent state{};
    if (emscripten_get_visibility_status(&state) == EMSCRIPTEN_RESULT_SUCCESS) w->hidden = state.hidden != 0;
    g_window = w;
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

Window::~Window() = default;

bool Window::Gles() const { return true; }
// requestAnimationFrame paces the frames to the display.
bool Window::Vsync() const { return true; }

std::string Window::Describe() const {
    // Checked first because a lost context has no strings to give.
    if (_impl->lost) return "WebGL 2 (context lost)";
    auto text = [](GLenum name) {
        const GLubyte* value = glGetString(name);
        // glGetString can return null, and a std::string must not be built from that.
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
    };
    return text(GL_VERSION) + " on " + text(GL_RENDERER);
}

int Window::DrawableWidth() const { return _impl->drawableWidth; }
int Window::DrawableHeight() const { return _impl->drawableHeight; }
Rect Window::GameArea() const { return _impl->Area(); }

bool Window::PumpEvents(Runtime& runtime) {
    Impl& w = *_impl;
    w.Resize();
    Rect area = w.Area();
    // The game's screen takes the picture's shape: a tall phone's page is filled edge to edge.
    AppState& app = runtime.GetApp();
    app.screenHeight = Letterbox::ScreenFor(area, app.screenWidth).y;
    glm::vec2 screen(static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight));
    for (const PageEvent& page : w.events) {
        InputEvent event;
        event.type = page.type;
        if (page.type == InputEvent::Type::Key) {
            event.key = page.key;
            event.down = page.down;
            runtime.GetInput().Push(event);
            continue;
        }
        glm::vec2 drawable = w.ToDrawable(page.x, page.y);
        // A press in the bars beside the picture touches nothing.
        if (page.type == InputEvent::Type::PointerDown && !area.Contains(drawable)) continue;
        event.pointerId = page.id;
        event.position = Letterbox::ToScreen(drawable, area, screen);
        event.scroll = {0.0f, page.scroll};
        runtime.GetInput().Push(event);
    }
    w.events.clear();
    w.FollowHistory(runtime.GetEventSystem());
    // A page is closed by the browser, never by the game.
    return true;
}

// The browser shows the frame when the animation-frame callback returns.
void Window::Swap() {}

// A new tab, cut off from the game's page.
void Window::OpenAddress(const std::string& address) {
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, address.c_str());
}

namespace web {

// Does nothing before Window::Open has succeeded, and the handler is then not kept, so it has to
// be set after the window opens.
void SetVisibilityHandler(std::function<void(bool hidden)> handler) {
    if (g_window) g_window->visibility = std::move(handler);
}

bool PageHidden() { return g_window && g_window->hidden; }

bool ContextLost() { return g_window && g_window->lost; }

bool TakeContextRestored() {
    // Reading the flag clears it, so one restore causes a single rebuild of the renderer.
    if (!g_window || !g_window->restored) return false;
    g_window->restored = false;
    return true;
}

// Runs the input path backwards: screen to picture area, to drawable, to CSS pixels with y
// flipped, plus the canvas corner. With a 1600 x 900 picture filling an 800 x 450 canvas, the
// point (160, 90) of a 320 x 180 screen lands 400 right of and 225 below that corner. Without a
// window the point comes back unchanged.
glm::vec2 ScreenToPage(glm::vec2 screenPoint, glm::vec2 screenSize) {
    if (!g_window) return screenPoint;
    const WebWindowState& w = *g_window;
    Rect area = w.Area();
    float dx = area.x + screenPoint.x / std::max(screenSize.x, 1.0f) * area.width;
    float dy = area.y + screenPoint.y / std::max(screenSize.y, 1.0f) * area.height;
    double origin[2] = {0.0, 0.0};
    bonefall_canvas_origin(origin);
    float cx = static_cast<float>(dx * w.cssWidth / w.drawableWidth + origin[0]);
    float cy = static_cast<float>((w.drawableHeight - dy) * w.cssHeight / w.drawableHeight + origin[1]);
    return {cx, cy};
}

}  // namespace web

}  // namespace eng

#endif  // __EMSCRIPTEN__
