#include "app/GameSpriteBackdrops.h"

#include "engine/render/SpriteCanvas.h"
#include "engine/render/SpriteSheet.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

using eng::SpriteCanvas;
namespace Sdf = eng::Sdf;
using glm::vec2;
using glm::vec4;

namespace {

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A cone of light from above onto a round stage: a soft glow that fades to nothing at the edges,
// brightest where the figure stands, and the lit ellipse of the floor under it.
void Spotlight(eng::SpriteSheet& sheet) {
    SpriteCanvas c(192, 192);
    const vec2 centre(96, 104);
    c.Draw([](vec2 p) { return Sdf::RoundBox(p, {96, 96}, {96, 96}, 0); },
           [centre](vec2 p) {
               const float d = glm::length((p - centre) * vec2(1.0f, 0.85f)) / 96.0f;
               return vec4(1.0f, 1.0f, 1.0f, 0.85f * (1.0f - Smooth(d)));
           });
    // The beam: wider at the floor than at the top.
    const std::vector<vec2> beam = {{70, 192}, {122, 192}, {168, 44}, {24, 44}};
    c.DrawSoft([beam](vec2 p) { return Sdf::Polygon(p, beam); }, vec4(1.0f, 1.0f, 1.0f, 0.35f), 14.0f);
    c.DrawSoft(
        [](vec2 p) {
            const vec2 q = (p - vec2(96, 40)) / vec2(80, 20);
            return (glm::length(q) - 1.0f) * 20.0f;
        },
        vec4(1.0f, 1.0f, 1.0f, 0.9f), 6.0f);
    sheet.Add("spotlight", c);
}

// Light at the top to a deeper shade at the bottom, crossed by broad soft diagonal bands.
void ShopBackdrop(eng::SpriteSheet& sheet) {
    SpriteCanvas c(108, 192);
    c.Draw([](vec2 p) { return Sdf::RoundBox(p, {54, 96}, {54, 96}, 0); },
           [](vec2 p) {
               const float v = 0.72f + 0.28f * Smooth(p.y / 192.0f);
               const float band = 0.5f + 0.5f * std::sin((p.x + p.y * 0.8f) * 0.16f);
               const float shade = v * (0.94f + 0.06f * band);
               return vec4(shade, shade, shade, 1.0f);
           });
    // A glow behind where the preview stands.
    c.DrawSoft([](vec2 p) { return Sdf::Circle(p, {54, 150}, 26); }, vec4(1.0f, 1.0f, 1.0f, 0.35f), 22.0f);
    sheet.Add("shop_backdrop", c);
}

}  // namespace

namespace GameSpriteBackdrops {

std::vector<eng::SpritePainter> Painters() { return {Spotlight, ShopBackdrop}; }

}  // namespace GameSpriteBackdrops
