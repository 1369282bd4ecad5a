#pragma once
// Small helpers the screen builders assemble their widgets with. Positions are canvas units of the
// 1080x1920 portrait reference, measured from the anchor (the parent's centre unless given).
// Decorations made here never take pointer hits, so they change nothing about what can be pressed.
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng
class CoinEffect;
class PanelBase;
class UIMoneyBoard;

namespace ScreenKit {

// The colours the screens share: vivid fills for buttons, a light card, dark ink.
inline const glm::vec4 kGreen{0.33f, 0.82f, 0.30f, 1.0f};   // go: play, confirm
inline const glm::vec4 kBlue{0.25f, 0.58f, 1.00f, 1.0f};    // secondary actions
inline const glm::vec4 kOrange{1.00f, 0.62f, 0.12f, 1.0f};  // rewards
inline const glm::vec4 kPurple{0.62f, 0.38f, 0.95f, 1.0f};
inline const glm::vec4 kGrey{0.60f, 0.63f, 0.70f, 1.0f};  // close, later, unavailable
inline const glm::vec4 kRed{0.95f, 0.28f, 0.30f, 1.0f};
inline const glm::vec4 kGold{1.00f, 0.84f, 0.20f, 1.0f};
inline const glm::vec4 kCard{1.00f, 0.98f, 0.94f, 1.0f};
inline const glm::vec4 kInk{0.18f, 0.16f, 0.32f, 1.0f};
inline const glm::vec4 kShade{0.04f, 0.03f, 0.10f, 0.6f};
inline const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

eng::SceneObject* Child(eng::SceneObject& parent, const std::string& name);
// Places `object` at `position` from `anchor` (0..1 of the parent), `size` units big.
eng::RectTransform& Place(eng::SceneObject& object, glm::vec2 size, glm::vec2 position,
                          glm::vec2 anchor = {0.5f, 0.5f});
eng::Image* FullScreenImage(eng::SceneObject& parent, const std::string& name, glm::vec4 color);
eng::Image* Box(eng::SceneObject& parent, const std::string& name, glm::vec2 size, glm::vec2 position,
                glm::vec4 color, glm::vec2 anchor = {0.5f, 0.5f});
// A sprite that takes no hits; sliced when the sprite has borders worth keeping.
eng::Image* Picture(eng::SceneObject& parent, const std::string& name, const std::string& sprite,
                    glm::vec2 size, glm::vec2 position, glm::vec4 color = kWhite,
                    glm::vec2 anchor = {0.5f, 0.5f});
// A light rounded card (its soft shadow lies in its outer 16 units).
eng::Image* Card(eng::SceneObject& parent, const std::string& name, glm::vec2 size, glm::vec2 position,
                 glm::vec4 color = kCard, glm::vec2 anchor = {0.5f, 0.5f});
// A coloured header ribbon with a caption across the top of a card.
eng::Text* Ribbon(eng::SceneObject& parent, const std::string& name, const std::string& caption, float width,
                  glm::vec2 position, glm::vec4 color, glm::vec2 anchor = {0.5f, 0.5f});
eng::Text* Label(eng::SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
                 glm::vec2 size, glm::vec2 position, glm::vec2 anchor = {0.5f, 0.5f});
// Dark text without outline or shadow, for light cards.
eng::Text* Ink(eng::SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
               glm::vec2 size, glm::vec2 position, glm::vec2 anchor = {0.5f, 0.5f});
// One icon of the icon font.
eng::Text* Icon(eng::SceneObject& parent, const std::string& name, uint32_t icon, float size,
                glm::vec2 position, glm::vec4 color = kWhite, glm::vec2 anchor = {0.5f, 0.5f});
// A rounded button with a darker bottom edge and a centred caption, an icon before it if given;
// `onClick` runs on every click.
eng::Button* LabelButton(eng::SceneObject& parent, const std::string& name, const std::string& caption,
                         glm::vec2 size, glm::vec2 position, glm::vec4 color, std::function<void()> onClick,
                         glm::vec2 anchor = {0.5f, 0.5f}, uint32_t icon = 0);
// Takes the click sound off a button made above: for presses that make no sound of their own.
eng::Button& Silence(eng::Button& button);
// A round button showing one icon.
eng::Button* IconButton(eng::SceneObject& parent, const std::string& name, uint32_t icon, float size,
                        glm::vec2 position, glm::vec4 color, std::function<void()> onClick,
                        glm::vec2 anchor = {0.5f, 0.5f});
// The coin balance in the top-right corner of `panel`: a dark pill, the coin, the number. Every
// screen shows it in the same place and the same look, so a panel over another never doubles it.
UIMoneyBoard* MoneyBoard(eng::SceneObject& panel, const std::string& name = "MoneyBoard");
// Coins that fly from the middle of `panel` into `board`.
CoinEffect* FlyingCoins(eng::SceneObject& panel, UIMoneyBoard& board);
// The small video-camera badge of a button that plays an advertisement.
void VideoBadge(eng::Button& button);
// A holder of `size` at `position` for a widget that both pops in and pulses: the pop goes on the
// holder, the pulse on the widget inside it.
eng::SceneObject* Holder(eng::SceneObject& parent, const std::string& name, glm::vec2 size,
                         glm::vec2 position, glm::vec2 anchor = {0.5f, 0.5f});

// A full-screen panel of type T, hidden until the round flow shows it.
template <class T> T* Panel(eng::SceneObject& root, const char* name) {
    eng::SceneObject* object = Child(root, name);
    eng::RectTransform::Of(*object).FillParent();
    object->SetActive(false);
    return object->AddComponent<T>();
}

// A list that scrolls (drag with momentum, the wheel, a scroll bar while it moves): a viewport
// `width` units wide from `top` units under its parent's top edge down to `bottom` units above its
// bottom edge, and in it the returned content, `contentHeight` tall, anchored at its top. Rows
// placed on the content from its centre scroll with it and take taps only while in sight.
eng::SceneObject* ScrollList(eng::SceneObject& parent, const std::string& name, float width, float top,
                             float bottom, float contentHeight);
// The same in a viewport already placed: it clips, scrolls and catches drags.
eng::SceneObject* MakeScrolling(eng::SceneObject& viewport, float contentHeight);

// Makes `element` pop in and out with its panel.
void PopIn(PanelBase& panel, eng::SceneObject& element);

// Makes `panel` modal (the screen under it hidden and out of reach while it shows) with `close` as
// the button Back presses, when given.
void Modal(PanelBase& panel, eng::Button* close);
// Back (Escape, a phone's back gesture) presses `button` while `scope` is shown.
void BackButton(eng::SceneObject& scope, eng::Button& button);
// Enter and Space press `button`: the main action of its screen.
void MainButton(eng::Button& button);

}  // namespace ScreenKit
