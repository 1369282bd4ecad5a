#include "engine/platform/X11Guard.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(BONEFALL_X11)
#include <X11/Xlib.h>

namespace eng::x11 {

namespace {

// Xlib's error callback takes no context: what it needs sits here, for the one window there is.
::Window gWatched = 0;
Display* gDisplay = nullptr;
bool gGone = false;
int (*gPrevious)(Display*, XErrorEvent*) = nullptr;

int OnError(Display* display, XErrorEvent* error) {
    // Once the window is gone, whatever still touches it (the last swap, the window's own
    // destruction) fails harmlessly, until Drain.
    if (gWatched != 0 && (gGone || error->resourceid == gWatched)) {
        gGone = true;
        return 0;
    }
    return gPrevious ? gPrevious(display, error) : 0;
}

}  // namespace

void Guard(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    gWatched = info.info.x11.window;
    gDisplay = info.info.x11.display;
    gGone = false;
    gPrevious = XSetErrorHandler(OnError);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool Destroyed(const SDL_Event& event) {
    if (gWatched == 0) return false;
    if (event.type == SDL_SYSWMEVENT && event.syswm.msg->subsystem == SDL_SYSWM_X11) {
        const XEvent& x = event.syswm.msg->msg.x11.event;
        if (x.type == DestroyNotify && x.xdestroywindow.window == gWatched) gGone = true;
    }
    return gGone;
}

void Drain() {
    if (gDisplay) XSync(gDisplay, False);
    gWatched = 0;
    gDisplay = nullptr;
    gGone = false;
}

}  // namespace eng::x11

#else

namespace eng::x11 {

void Guard(SDL_Window*) {}
bool Destroyed(const SDL_Event&) { return false; }
void Drain() {}

}  // namespace eng::x11

#endif
