#include "engine/platform/Window.h"

#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/X11Guard.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <map>

namespace eng {

namespace {

// Works on the key's symbol, not its place on the keyboard, so letters follow the user's layout.
// Key::None marks a key without a mapping, which PumpEvents drops.
Key MapKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    case SDLK_w: return Key::W;
    case SDLK_a: return Key::A;
    case SDLK_s: return Key::S;
    case SDLK_d: return Key::D;
    case SDLK_ESCAPE: return Key::Escape;
    // Android's back button arrives as this key, so it acts as Escape does.
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_r: return Key::R;
    case SDLK_F12: return Key::F12;
    default: return Key::None;
    }
}

}  // namespace

struct Window::Impl {
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool vsync = false;
    // The last state passed to the runtime; Pause compares against it.
    bool paused = false;
    bool mouseHeld = false;
    // Fingers get small pointer ids after the mouse's 0, in the order they first touched.
    std::map<SDL_FingerID, int> fingers;
    // Counts up for the window's whole life, so an id is not reused: a finger that lifts and
    // touches again goes from 1 to 2.
    int nextFinger = 1;

    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        x11::Drain();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }

    // A point in window coordinates (origin top-left) as a point of the drawable (origin
    // bottom-left), which differs from the window's size on high-density displays.
    glm::vec2 ToDrawable(float x, float y) const {
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        // The floor of 1 keeps a window of zero size from dividing by zero. With a 540x960 window
        // on a 1080x1920 drawable both scales are 2, so the point (100, 200) becomes (200, 1920 -
        // 400) = (200, 1520).
        float sx = static_cast<float>(dw) / static_cast<float>(std::max(ww, 1));
        float sy = static_cast<float>(dh) / static_cast<float>(std::max(wh, 1));
        return {x * sx, static_cast<float>(dh) - y * sy};
    }

    Rect Area() const {
        int dw = 1, dh = 1;
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        return Letterbox::Fit(dw, dh, options.aspect, options.tallestAspect);
    }

    // Only presses are tested against the picture. Moves and releases pass from anywhere, so a
    // drag that began inside and ended over a bar still gets its PointerUp.
    void Pointer(Runtime& runtime, InputEvent::Type type, int id, float x, float y) {
        Rect area = Area();
        glm::vec2 drawable = ToDrawable(x, y);
        // A press in the bars beside the picture touches nothing.
        if (type == InputEvent::Type::PointerDown && !area.Contains(drawable)) return;
        const AppState& app = runtime.GetApp();
        glm::vec2 screen(static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight));
        InputEvent event;
        event.type = type;
        event.pointerId = id;
        event.position = Letterbox::ToScreen(drawable, area, screen);
        runtime.GetInput().Push(event);
    }

    // One change can arrive as several events, such as focus loss together with minimising; only
    // the first reaches the runtime. Nothing is counted, so a single resume event ends the pause.
    void Pause(Runtime& runtime, bool pause) {
        if (pause == paused) return;
        paused = pause;
        runtime.ApplicationPause(pause);
    }

    void Finger(Runtime& runtime, const SDL_TouchFingerEvent& finger) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        // SDL reports fingers as fractions of the window, while Pointer expects window coordinates
        // like the mouse's: 0.5 across a window 540 wide is 270.
        float x = finger.x * static_cast<float>(ww), y = finger.y * static_cast<float>(wh);
        if (finger.type == SDL_FINGERDOWN) {
            int id = nextFinger++;
            fingers[finger.fingerId] = id;
            Pointer(runtime, InputEvent::Type::PointerDown, id, x, y);
            return;
        }
        auto it = fingers.find(finger.fingerId);
        // A move or lift without a recorded press has no id to report under.
        if (it == fingers.end()) return;
        if (finger.type == SDL_FINGERMOTION) {
            Pointer(runtime, InputEvent::Type::PointerMove, it->second, x, y);
        } else {
            Pointer(runtime, InputEvent::Type::PointerUp, it->second, x, y);
            // Erased only after the push, which still reads the id through the iterator.
            fingers.erase(it);
        }
    }
};

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    // Our own choice of driver wins over the environment's: offscreen means no display at all.
    if (options.offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else if (!SDL_getenv("SDL_VIDEODRIVER")) {
        // Only the drivers that show a window, and Wayland only where it runs: its client library
        // prints its own complaint to standard error when it does not.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "wayland,x11,kmsdrm" : "x11,kmsdrm");
    }
    // Fingers stay fingers; the mouse stays the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display to open the game window on (") + SDL_GetError() +
                "); run with --headless, or set SDL_VIDEODRIVER=offscreen";
        SDL_Quit();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string driverName = driver ? driver : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // A driver that shows nothing, when nobody asked for it, means there was no display.
    if (!options.offscreen && (driverName == "offscreen" || driverName == "dummy") &&
        !(asked && driverName == asked)) {
        error = "no display to open the game window on; run with --headless, or set SDL_VIDEODRIVER=offscreen";
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        options.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
    const char* wanted = options.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
    // One reference of our own keeps the GL driver loaded until the process ends: unloading it at
    // the window's end gains nothing at exit, and its leftovers would lose the name of their library.
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        error = std::string("could not load ") + wanted + " (" + SDL_GetError() + ")";
        return nullptr;
    }
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
    if (!impl->window) {
        error = std::string("could not open a window with ") + wanted + " (" + SDL_GetError() + ")";
        return nullptr;
    }
    x11::Guard(impl->window);
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        error = std::string("could not make an ") + wanted + " context (" + SDL_GetError() + ")";
        return nullptr;
    }
    int version = epoxy_gl_version();
    bool desktop = epoxy_is_desktop_gl();
    if (desktop == options.gles || version < (options.gles ? 30 : 33)) {
        error = std::string("could not make an ") + wanted + " context (got version " +
                std::to_string(version / 10) + "." + std::to_string(version % 10) + ")";
        return nullptr;
    }
    // Offscreen there is no display to wait for; elsewhere vsync paces the frames when it can.
    impl->vsync = !options.offscreen && SDL_GL_SetSwapInterval(1) == 0;
    if (!impl->vsync) SDL_GL_SetSwapInterval(0);
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
Window::~Window() = default;

bool Window::Gles() const { return _impl->options.gles; }
bool Window::Vsync() const { return _impl->vsync; }

// Needs the context to be current, as glGetString reads from it; a null result becomes "?".
std::string Window::Describe() const {
    auto text = [](GLenum name) {
        const GLubyte* value = glGetString(name);
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
    };
    // Searching with rfind from position 0 tests only the start of the text: "4.5 (Core Profile)
    // Mesa" gains the prefix, "OpenGL ES 3.2 Mesa" stays as it is.
    std::string version = text(GL_VERSION);
    // Desktop contexts name only the version; say which API it is.
    if (version.rfind("OpenGL", 0) != 0) version = "OpenGL " + version;
    return version + " on " + text(GL_RENDERER);
}

int Window::DrawableWidth() const {
    int w = 1, h = 1;
    SDL_GL_GetDrawableSize(_impl->window, &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 1, h = 1;
    SDL_GL_GetDrawableSize(_impl->window, &w, &h);
    return h;
}

Rect Window::GameArea() const { return _impl->Area(); }

bool Window::PumpEvents(Runtime& runtime) {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Destroyed from outside: end as the close button does, with the save and the state line.
        if (x11::Destroyed(event)) open = false;
        switch (event.type) {
        case SDL_QUIT: open = false; break;
        case SDL_APP_WILLENTERBACKGROUND: _impl->Pause(runtime, true); break;
        case SDL_APP_DIDENTERFOREGROUND: _impl->Pause(runtime, false); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED: _impl->Pause(runtime, true); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED: _impl->Pause(runtime, false); break;
            default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            _impl->mouseHeld = true;
            _impl->Pointer(runtime, InputEvent::Type::PointerDown, 0, static_cast<float>(event.button.x),
                           static_cast<float>(event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !_impl->mouseHeld) break;
            _impl->Pointer(runtime, InputEvent::Type::PointerMove, 0, static_cast<float>(event.motion.x),
                           static_cast<float>(event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            _impl->mouseHeld = false;
            _impl->Pointer(runtime, InputEvent::Type::PointerUp, 0, static_cast<float>(event.button.x),
                           static_cast<float>(event.button.y));
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // The list under the cursor scrolls, wherever the keyboard's focus is.
            Rect area = _impl->Area();
            glm::vec2 drawable = _impl->ToDrawable(static_cast<float>(event.wheel.mouseX),
                                                   static_cast<float>(event.wheel.mouseY));
            if (!area.Contains(drawable)) break;
            const AppState& app = runtime.GetApp();
            glm::vec2 screen(static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight));
            float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InputEvent input;
            input.type = InputEvent::Type::Scroll;
            input.position = Letterbox::ToScreen(drawable, area, screen);
            input.scroll =
                glm::vec2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)) * flip;
            runtime.GetInput().Push(input);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: _impl->Finger(runtime, event.tfinger); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat) break;
            Key key = MapKey(event.key.keysym.sym);
            if (key == Key::None) break;
            InputEvent input;
            input.type = InputEvent::Type::Key;
            input.key = key;
            input.down = event.type == SDL_KEYDOWN;
            runtime.GetInput().Push(input);
            break;
        }
        default: break;
        }
    }
    // The game's screen takes the picture's shape: a tall phone's window is filled edge to edge.
    AppState& app = runtime.GetApp();
    app.screenHeight = Letterbox::ScreenFor(_impl->Area(), app.screenWidth).y;
    return open;
}

void Window::Swap() { SDL_GL_SwapWindow(_impl->window); }

// A failed launch is only logged; the caller gets no result.
void Window::OpenAddress(const std::string& address) {
    // SDL only reports that the launch started (it runs xdg-open on Linux).
    if (SDL_OpenURL(address.c_str()) != 0)
        Logger::Warning(std::string("Could not open the address: ") + SDL_GetError());
}

}  // namespace eng
