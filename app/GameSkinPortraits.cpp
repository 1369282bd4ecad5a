/*
 * Builds a painter that draws one 128x128 bust for each named skin and adds it to the sprite
 * sheet. The list position selects the skin's look, and the text at that position becomes the
 * sprite's name. Shapes are laid down from back to front, with y growing upwards.
 */
#include "app/GameSkinPortraits.h"

#include "engine/render/SpriteCanvas.h"
#include "engine/render/SpriteSheet.h"
#include "game/player/HumanoidLook.h"

#include <cstdint>

using eng::SpriteCanvas;
namespace Sdf = eng::Sdf;
using glm::vec2;
using glm::vec4;

namespace {

void Portrait(eng::SpriteSheet& sheet, const std::string& name, const HumanoidLook& look) {
    SpriteCanvas c(128, 128);
    c.Draw([](vec2 p) { return Sdf::Circle(p, {64, 64}, 62); }, vec4(0.93f, 0.95f, 1.0f, 1.0f));
    // Shoulders and chest in the shirt, a stripe of the pattern colour across them.
    c.Draw([](vec2 p) { return Sdf::RoundBox(p, {64, 18}, {40, 30}, 18); }, look.shirt);
    // A solid outfit has no stripe. The area passed with the shape is 2 pixels wider than the box
    // on each side, 42x8 around 40x6, so the edge isn't clipped.
    if (look.pattern != OutfitPattern::Solid)
        c.Draw([](vec2 p) { return Sdf::RoundBox(p, {64, 22}, {40, 6}, 3); }, look.patternColor,
               SpriteCanvas::Around({64, 22}, {42, 8}));
    c.Draw([](vec2 p) { return Sdf::RoundBox(p, {64, 50}, {9, 8}, 4); }, look.skin);
    c.Draw([](vec2 p) { return Sdf::Circle(p, {64, 74}, 26); }, look.skin);
    // Eyes, and the accessory's colour as a cap over the head.
    c.Draw([](vec2 p) { return Sdf::Circle(p, {55, 76}, 3.5f); }, vec4(0.15f, 0.14f, 0.2f, 1.0f));
    c.Draw([](vec2 p) { return Sdf::Circle(p, {73, 76}, 3.5f); }, vec4(0.15f, 0.14f, 0.2f, 1.0f));
    if (look.accessory != Accessory::None)
        c.Draw([](vec2 p) { return Sdf::RoundBox(p, {64, 98}, {28, 9}, 8); }, look.accent);
    sheet.Add(name, c);
}

}  // namespace

namespace GameSkinPortraits {

eng::SpritePainter Painter(const std::vector<std::string>& icons) {
    // The names are captured by value, because the painter can run after the caller's list is
    // gone.
    return [icons](eng::SpriteSheet& sheet) {
        for (size_t i = 0; i < icons.size(); ++i)
            if (!icons[i].empty()) Portrait(sheet, icons[i], HumanoidLook::OfSkin(static_cast<int32_t>(i)));
    };
}

}  // namespace GameSkinPortraits
