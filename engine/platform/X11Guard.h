#pragma once
// The desktop window's defence against being destroyed from outside (a window manager's destroy,
// `xdotool windowclose`): X then reports every later use of the window as an error, and Xlib's
// default answer to an error ends the program on the spot, with no save. Under X11 this swallows
// the errors about the guarded window and tells the event loop that the window is gone, so the
// game ends the way the close button ends it. Elsewhere (Wayland, offscreen) it does nothing.
#include <cstdint>

struct SDL_Window;
union SDL_Event;

namespace eng::x11 {

// Starts guarding the window (once, after it was created).
void Guard(SDL_Window* window);
// True for the event that says the guarded window was destroyed.
bool Destroyed(const SDL_Event& event);
// Stops guarding, after the program destroyed the window itself: first waits for the errors still
// on their way about it (a destroy from outside can land at any moment up to then), while the
// guard's handler is there to take them. The platform library puts Xlib's own handler back before
// it closes the display, and that one ends the program.
void Drain();

}  // namespace eng::x11
