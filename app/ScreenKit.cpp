/*
 * Builds the widgets of the screens as scene objects with components, each helper refining a
 * simpler one: Box places an image, Picture and Card give it a sprite, Label makes text that Ink
 * and Icon restyle. Callers get a pointer to the new part and may go on changing it. LabelButton
 * and IconButton also wire the clicks, with the sound under a shared key so that Silence can find
 * it again. The later helpers add behaviour (pop-in, scrolling, modality, keys) to objects that
 * already exist. Nothing is remembered here between calls: all state lives in the scene.
 */
#include "app/ScreenKit.h"

#include "app/Icons.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/ui/CoinEffect.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/PanelBase.h"
#include "game/ui/UIMoneyBoard.h"
#include "game/ui/UIScale.h"

#include <glm/common.hpp>

namespace ScreenKit {

namespace {

// The key of the click-sound listener every button gets.
const char kClickSound = 0;

// The darker shade of a fill, for outlines of coloured text.
glm::vec4 Darker(glm::vec4 c, float k) { return {c.x * k, c.y * k, c.z * k, 1.0f}; }

}  // namespace

eng::SceneObject* Child(eng::SceneObject& parent, const std::string& name) {
    return eng::SceneObject::Create(name, &parent.GetTransform());
}

eng::RectTransform& Place(eng::SceneObject& object, glm::vec2 size, glm::vec2 position, glm::vec2 anchor) {
    eng::RectTransform& rect = eng::RectTransform::Of(object);
    // With both anchors on one point the size delta is the size itself, not an addition to the
    // parent's size. For example, anchor {1, 1} with position {-180, -96} means 180 units left of
    // and 96 below the parent's top-right corner.
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

eng::Image* FullScreenImage(eng::SceneObject& parent, const std::string& name, glm::vec4 color) {
    eng::SceneObject* object = Child(parent, name);
    auto* image = object->AddComponent<eng::Image>();
    // raycastTarget keeps the component's default here and in Box; Picture is the one that turns
    // it off.
    image->color = color;
    eng::RectTransform::Of(*object).FillParent();
    return image;
}

eng::Image* Box(eng::SceneObject& parent, const std::string& name, glm::vec2 size, glm::vec2 position,
                glm::vec4 color, glm::vec2 anchor) {
    eng::SceneObject* object = Child(parent, name);
    auto* image = object->AddComponent<eng::Image>();
    image->color = color;
    Place(*object, size, position, anchor);
    return image;
}

eng::Image* Picture(eng::SceneObject& parent, const std::string& name, const std::string& sprite,
                    glm::vec2 size, glm::vec2 position, glm::vec4 color, glm::vec2 anchor) {
    eng::Image* image = Box(parent, name, size, position, color, anchor);
    image->sprite = sprite;
    image->raycastTarget = false;
    // These sprites are sliced, so their borders keep their thickness at every size. Others, such
    // as "coin" or "circle", keep the image's default type. A new sprite with borders has to join
    // this list, or its corners stretch with the box.
    if (sprite == "panel" || sprite == "button" || sprite == "tile" || sprite == "pill" ||
        sprite == "bar_well" || sprite == "ribbon" || sprite == "xray_frame" || sprite == "xray_glass")
        image->type = eng::Image::Type::Sliced;
    return image;
}

eng::Image* Card(eng::SceneObject& parent, const std::string& name, glm::vec2 size, glm::vec2 position,
                 glm::vec4 color, glm::vec2 anchor) {
    // Made from Box and not Picture, so the card's hit setting is left as the component has it.
    eng::Image* card = Box(parent, name, size, position, color, anchor);
    card->sprite = "panel";
    card->type = eng::Image::Type::Sliced;
    return card;
}

eng::Text* Ribbon(eng::SceneObject& parent, const std::string& name, const std::string& caption, float width,
                  glm::vec2 position, glm::vec4 color, glm::vec2 anchor) {
    eng::Image* ribbon = Picture(parent, name, "ribbon", {width, 130}, position, color, anchor);
    // The caption is 200 units narrower than the ribbon, to stay off its ends: a width of 800
    // leaves 600 for text. The width must therefore be well above 200.
    eng::Text* label = Label(ribbon->Owner(), "Caption", caption, 70, {width - 200, 100}, {0, 8});
    label->outlineColor = Darker(color, 0.45f);
    return label;
}

eng::Text* Label(eng::SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
                 glm::vec2 size, glm::vec2 position, glm::vec2 anchor) {
    eng::SceneObject* object = Child(parent, name);
    auto* label = object->AddComponent<eng::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->bold = true;
    // A press on a caption has to reach the button behind it.
    label->raycastTarget = false;
    Place(*object, size, position, anchor);
    return label;
}

eng::Text* Ink(eng::SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
               glm::vec2 size, glm::vec2 position, glm::vec2 anchor) {
    // Label's outline and shadow suit text on coloured fills; they are switched off afterwards, so
    // everything else stays the same as in Label.
    eng::Text* label = Label(parent, name, text, fontSize, size, position, anchor);
    label->color = kInk;
    label->outlineWidth = 0.0f;
    label->shadow = false;
    return label;
}

eng::Text* Icon(eng::SceneObject& parent, const std::string& name, uint32_t icon, float size,
                glm::vec2 position, glm::vec4 color, glm::vec2 anchor) {
    // The box is a fifth larger than the glyph, so the icon has some room around it: size 50 gets
    // a 60 by 60 box.
    eng::Text* label =
        Label(parent, name, Icons::Icon(icon), size, {size * 1.2f, size * 1.2f}, position, anchor);
    label->color = color;
    return label;
}

eng::Button* LabelButton(eng::SceneObject& parent, const std::string& name, const std::string& caption,
                         glm::vec2 size, glm::vec2 position, glm::vec4 color, std::function<void()> onClick,
                         glm::vec2 anchor, uint32_t icon) {
    eng::Image* background = Box(parent, name, size, position, color, anchor);
    background->sprite = "button";
    background->type = eng::Image::Type::Sliced;
    auto* button = background->Owner().AddComponent<eng::Button>();
    // Every screen's buttons are made here, so this is where a press clicks.
    button->onClick.AddListener(&kClickSound, [] {
        // Without a sound manager the press is silent, but the button's own action is unaffected.
        if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_Click);
    });
    // Added without the sound's key, so Silence leaves this action in place.
    button->onClick.AddListener(std::move(onClick));
    // The caption sits on the face, above the darker bottom edge.
    const float face = size.y * 0.06f;
    // The text takes 46% of the height, up to 96: a height of 150 gives 69, and from about 209 on
    // the size stays at 96.
    const float fontSize = std::min(size.y * 0.46f, 96.0f);
    glm::vec2 captionSize = size - glm::vec2(48.0f, 20.0f);
    glm::vec2 captionAt(0.0f, face);
    const float iconSize = fontSize * 1.15f;
    // Taken from the full caption width, so it must come before the narrowing below. Icon's box is
    // 1.2 times the icon size, so a centre 0.6 sizes in puts its left edge on the caption's left
    // edge.
    const glm::vec2 iconAt(-captionSize.x * 0.5f + iconSize * 0.6f, face + 2.0f);
    if (icon != 0) {
        // Narrowing by twice the shift while moving by one shift keeps the caption's right edge
        // and moves only its left. On a 400 by 150 button the caption runs from -176 to 176
        // without an icon, and from about -89 to 176 with one.
        float shift = iconSize * 0.55f;
        captionSize.x -= shift * 2.0f;
        captionAt.x += shift;
    }
    // The caption first: it is the button's first text, the one a reader of the button finds.
    eng::Text* label = Label(background->Owner(), "Caption", caption, fontSize, captionSize, captionAt);
    label->color = {1, 1, 1, 1};
    label->outlineColor = Darker(color, 0.42f);
    if (icon != 0) Icon(background->Owner(), "Icon", icon, iconSize, iconAt)->outlineColor = Darker(color, 0.42f);
    return button;
}

eng::Button& Silence(eng::Button& button) {
    // Only the listener under the shared key goes; the button still acts when pressed.
    button.onClick.RemoveListener(&kClickSound);
    return button;
}

eng::Button* IconButton(eng::SceneObject& parent, const std::string& name, uint32_t icon, float size,
                        glm::vec2 position, glm::vec4 color, std::function<void()> onClick,
                        glm::vec2 anchor) {
    // No icon is passed on, because LabelButton would put it at the left. The button still has a
    // "Caption" text, an empty one, as its first text.
    eng::Button* button =
        LabelButton(parent, name, "", {size, size}, position, color, std::move(onClick), anchor);
    auto* image = button->Owner().GetComponent<eng::Image>();
    image->sprite = "button_round";
    // The round picture is scaled whole; LabelButton had set the image to slicing.
    image->type = eng::Image::Type::Simple;
    Icon(button->Owner(), "Icon", icon, size * 0.56f, {0, size * 0.05f})->outlineColor = Darker(color, 0.42f);
    return button;
}

void VideoBadge(eng::Button& button) {
    eng::RectTransform& rect = eng::RectTransform::Of(button.Owner());
    // The badge hangs over the top-right corner, so the button must already have its size. On a
    // 400 by 150 button its centre is at {182, 61}, and with a radius of 42 it sticks out 24 to
    // the right and 28 above.
    glm::vec2 half = rect.SizeDelta() * 0.5f;
    eng::Image* badge = Picture(button.Owner(), "VideoBadge", "circle", {84, 84},
                                {half.x - 18.0f, half.y - 14.0f}, {0.95f, 0.20f, 0.35f, 1.0f});
    Icon(badge->Owner(), "Icon", Icons::Video, 46, {0, 2})->outlineWidth = 3.0f;
}

eng::SceneObject* Holder(eng::SceneObject& parent, const std::string& name, glm::vec2 size,
                         glm::vec2 position, glm::vec2 anchor) {
    eng::SceneObject* holder = Child(parent, name);
    Place(*holder, size, position, anchor);
    return holder;
}

void PopIn(PanelBase& panel, eng::SceneObject& element) {
    // Each call adds another UIScale and another entry in the panel's list, so call it once per
    // element.
    panel.m_elementAnims.emplace_back(element.AddComponent<UIScale>());
}

UIMoneyBoard* MoneyBoard(eng::SceneObject& panel, const std::string& name) {
    // The pill spans 30 to 330 units from the right edge and 48 to 144 from the top. The coin is
    // centred near its left end and overhangs it by 14.
    eng::Image* board =
        Picture(panel, name, "pill", {300, 96}, {-180, -96}, {0.10f, 0.09f, 0.24f, 1.0f}, {1.0f, 1.0f});
    eng::SceneObject& object = board->Owner();
    auto* money = object.AddComponent<UIMoneyBoard>();
    eng::Image* coin = Picture(object, "CoinIcon", "coin", {92, 92}, {-118, 2});
    // FlyingCoins reads these two fields, so a board has to be wired before coins are made for it.
    money->_coinObject = &coin->GetTransform();
    money->_tmp = Label(object, "Balance", "0", 62, {190, 90}, {28, 0});
    return money;
}

CoinEffect* FlyingCoins(eng::SceneObject& panel, UIMoneyBoard& board) {
    eng::SceneObject* holder = Child(panel, "CoinEffect");
    eng::RectTransform::Of(*holder).FillParent();
    auto* effect = holder->AddComponent<CoinEffect>();
    eng::Image* coin = Picture(*holder, "Coin", "coin", {72, 72}, {0, 0});
    // This coin is only the template the effect is given, so it must not show itself.
    coin->Owner().SetActive(false);
    effect->coinTemplate = &coin->Owner();
    effect->endpoint = board._coinObject;
    effect->coinTxt = board._tmp;
    return effect;
}

eng::SceneObject* ScrollList(eng::SceneObject& parent, const std::string& name, float width, float top,
                             float bottom, float contentHeight) {
    eng::SceneObject* viewport = Child(parent, name);
    eng::RectTransform& view = eng::RectTransform::Of(*viewport);
    view.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    view.SetPivot({0.5f, 0.0f});
    // The anchors stretch the view over the parent's height, so the negative delta takes the
    // margins off. With a parent of 1920, top 300 and bottom 200, the view is 1420 tall. Its pivot
    // is at the bottom, so the position below is simply the bottom margin.
    view.SetSizeDelta({width, -(top + bottom)});
    view.SetAnchoredPosition({0.0f, bottom});
    return MakeScrolling(*viewport, contentHeight);
}

eng::SceneObject* MakeScrolling(eng::SceneObject& viewport, float contentHeight) {
    // Only the mask is looked for first; the image and the scroll component are added each time,
    // so a viewport goes through here once.
    if (!viewport.GetComponent<eng::RectMask2D>()) viewport.AddComponent<eng::RectMask2D>();
    // Clear, but it takes the drags that start between the rows.
    viewport.AddComponent<eng::Image>()->color = {1, 1, 1, 0};
    auto* scroll = viewport.AddComponent<eng::ScrollRect>();

    eng::SceneObject* content = Child(viewport, "Content");
    eng::RectTransform& list = Place(*content, {0, contentHeight}, {0, 0}, {0.5f, 1.0f});
    // Place gave a width of 0. Stretched across the viewport, that now means exactly as wide as
    // the viewport.
    list.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // With the pivot on the top edge, a taller content grows downwards and the list starts at its
    // first row.
    list.SetPivot({0.5f, 1.0f});
    scroll->content = &list;

    // A child of the viewport and not of the content, so it does not scroll away with the rows.
    eng::Image* bar =
        Box(viewport, "ScrollBar", {12, 100}, {-8, 0}, {0.10f, 0.10f, 0.22f, 0.8f}, {1.0f, 1.0f});
    bar->raycastTarget = false;
    bar->Owner().SetActive(false);
    scroll->scrollbar = bar;
    return content;
}

void Modal(PanelBase& panel, eng::Button* close) {
    panel.Owner().AddComponent<ModalPanel>();
    // Without a close button the panel is still modal, but no Back key is set up for it here.
    if (close) BackButton(panel.Owner(), *close);
}

void BackButton(eng::SceneObject& scope, eng::Button& button) {
    auto* key = scope.AddComponent<eng::KeyButton>();
    key->role = eng::KeyButton::Role::Back;
    key->button = &button;
}

void MainButton(eng::Button& button) {
    // The key sits on the button itself, so it goes with the button, whereas BackButton's goes
    // with the whole scope.
    auto* key = button.Owner().AddComponent<eng::KeyButton>();
    key->role = eng::KeyButton::Role::Main;
    key->button = &button;
}

}  // namespace ScreenKit
