#pragma once
// The game's window and its GL context, and the edge where the platform's events become the
// runtime's input and pause calls. Nothing of the platform library shows through this header.
#include "engine/core/Rect.h"

#include <memory>
#include <string>

namespace eng {

class Runtime;

struct WindowOptions {
    std::string title = "Bonefall";
    int width = 540;  // window points; portrait by default
    int height = 960;
    bool gles = false;       // OpenGL ES 3.0 instead of OpenGL 3.3 core
    bool offscreen = false;  // no display at all: a hidden surface with a real GL context
    // The game picture's width over height: from a tall phone's 9:22 to 9:16. A window of a shape
    // in that range is filled edge to edge (the game's screen takes its shape); a wider or taller one
    // shows the nearest of the two between bars.
    float aspect = 9.0f / 16.0f;
    float tallestAspect = 9.0f / 22.0f;
};

class Window {
public:
    // Opens the window and makes its context current with GL functions loaded; null with a
    // one-line reason when there is no display or the context cannot be made.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool Gles() const;
    // Whether swaps wait for the display; when not, the caller paces its frames by the clock.
    bool Vsync() const;
    // "OpenGL 4.5 (Core Profile) Mesa ..." or "OpenGL ES 3.2 Mesa ...", for the log.
    std::string Describe() const;

    int DrawableWidth() const;
    int DrawableHeight() const;
    // The part of the drawable the game fills, origin bottom-left, in drawable pixels.
    Rect GameArea() const;

    // Hands every waiting event to the runtime: the mouse as pointer 0, fingers as touches, keys,
    // and focus loss or minimising as ApplicationPause(true), their end as (false). Positions are
    // mapped into the runtime's screen, whose height it first sets to the shape of the game's area.
    // False once the window was asked to close.
    bool PumpEvents(Runtime& runtime);
    void Swap();
    // Hands an address to the desktop's handler (a browser); only http and https reach here.
    static void OpenAddress(const std::string& address);

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace eng
