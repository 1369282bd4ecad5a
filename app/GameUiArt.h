#pragma once
// Gives a UI renderer the game's look: paints the sprites and loads the display and icon fonts
// from the content folder (content/fonts).
#include <string>
#include <vector>

namespace eng {
class UiRenderer;
}

namespace GameUiArt {

inline constexpr const char* kTextFont = "fonts/LeagueSpartan-Black.otf";
inline constexpr const char* kIconFont = "fonts/MaterialDesignIcons.ttf";

// `skinIcons[i]` names the portrait painted for skin i. False with a one-line reason when a font
// cannot be read.
bool Install(eng::UiRenderer& ui, const std::string& contentDir, const std::vector<std::string>& skinIcons,
             std::string& error);

}  // namespace GameUiArt
