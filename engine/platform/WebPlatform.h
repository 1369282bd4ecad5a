#pragma once
// What the browser build's platform layer offers beyond the Window every build has: the page's
// visibility, the WebGL context's loss and return, and where a point of the game's screen sits on
// the page (for the page's test hooks). Only the emscripten build has these (WebWindow.cpp).
#include <glm/vec2.hpp>

#include <functional>

namespace eng::web {

// Called as soon as the page is hidden (true) or shown again (false). The frame loop stops while
// the page is hidden, so the game hears of it here rather than at the next frame.
void SetVisibilityHandler(std::function<void(bool hidden)> handler);
bool PageHidden();

// The browser took the WebGL context away: nothing drawn reaches the page until it comes back.
bool ContextLost();
// True once after the context came back and was made current again: every GL object of the old
// one is gone, so the renderer is to be built anew.
bool TakeContextRestored();

// A point of the runtime's screen (pixels, origin bottom-left) as CSS pixels from the page's
// top-left corner, where a finger would touch it.
glm::vec2 ScreenToPage(glm::vec2 screenPoint, glm::vec2 screenSize);

}  // namespace eng::web
