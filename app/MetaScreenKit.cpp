/*
 * Assembles the common frame of the meta screens from ScreenKit's pieces. Card layers a shade, a
 * card and a titled ribbon and returns the card, so content parented to it shares its pop-in; Icon
 * adds a sprite to a given parent.
 */
#include "app/MetaScreenKit.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/PanelBase.h"

using namespace ScreenKit;

namespace MetaScreenKit {

eng::SceneObject& Card(PanelBase& panel, const std::string& title, glm::vec2 size, glm::vec2 position,
                       glm::vec4 ribbon) {
    FullScreenImage(panel.Owner(), "Shade", {0, 0, 0, 0.6f});
    eng::Image* card = Box(panel.Owner(), "Card", size, position, kCard);
    card->sprite = "panel";
    // Sliced, so its corners keep their radius whatever the card's size.
    card->type = eng::Image::Type::Sliced;
    PopIn(panel, card->Owner());
    // Sized from the card: one of 900 by 1000 gets a ribbon 720 wide, raised by 500, half the
    // card's height.
    eng::Image* band = Box(card->Owner(), "Ribbon", {size.x * 0.8f, 130}, {0, size.y * 0.5f}, ribbon);
    band->sprite = "ribbon";
    band->raycastTarget = false;
    Label(band->Owner(), "Title", title, 72, {size.x * 0.8f, 120}, {0, 0});
    return card->Owner();
}

eng::Image* Icon(eng::SceneObject& parent, const std::string& name, const std::string& sprite, glm::vec2 size,
                 glm::vec2 position, glm::vec4 color) {
    eng::Image* icon = Box(parent, name, size, position, color);
    icon->sprite = sprite;
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    return icon;
}

}  // namespace MetaScreenKit
