/*
 * Paints the game's interface pictures from code and adds each to a sprite sheet under a fixed
 * name. A painter makes a canvas, lays shapes on it from back to front and hands it to the sheet,
 * so the order of the draw calls decides what covers what. Shapes are signed distance functions,
 * negative inside: subtracting a number grows a shape, and abs(distance) minus a number leaves a
 * line along its outline. The y axis points up, so a darker copy placed lower reads as a lip or a
 * shadow. Painters gathers the functions, and Names lists the sprites they make, which the content
 * check relies on.
 */
#include "app/GameSprites.h"

#include "app/GameSpriteBackdrops.h"
#include "app/GameSpriteFigures.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/render/SpriteSheet.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

using eng::SpriteCanvas;
namespace Sdf = eng::Sdf;
using Area = SpriteCanvas::Area;
using glm::vec2;
using glm::vec4;

namespace {

constexpr float kPi = 3.14159265f;

// Opaque unless an alpha is given. Shadows and rims use black with a low alpha, glosses white with
// a low alpha.
vec4 Grey(float v, float a = 1.0f) { return {v, v, v, a}; }

// A vivid button: a faint dark rim, the darker bottom edge under the face, a gloss along the top.
// Tinted by the image's colour; radius 40 at the reference size.
void Button(eng::SpriteSheet& sheet) {
    // The dark base spans y 3 to 155 and the face y 15 to 157, so 12 pixels of the base stay
    // visible below as the lip. The gradient starts at the same 15 and runs over the face's 142
    // pixels, from grey 0.84 at the bottom to 1.0 at the top. Moving the face means moving both
    // numbers.
    SpriteCanvas c(160, 160);
    c.Draw([](vec2 p) { return Sdf::RoundBox(p, {80, 80}, {80, 80}, 44); }, Grey(0.0f, 0.30f));
    c.Draw([](vec2 p) { return Sdf::RoundBox(p, {80, 79}, {77, 76}, 41); }, Grey(0.58f));
    c.Draw(
        [](vec2 p) {
            return Sdf::RoundBox(p, {80, 86}, {77, 71}, 40);
        },
        [](vec2 p) { return Grey(0.84f + 0.16f * std::clamp((p.y - 15.0f) / 142.0f, 0.0f, 1.0f)); });
    c.Draw([](vec2 p) { return Sdf::RoundBox(p, {80, 138}, {58, 9}, 9); }, Grey(1.0f, 0.35f));
    sheet.Add("button", c, {48, 60, 48, 48});

    // A round one for icon buttons.
    SpriteCanvas r(128, 128);
    // Same layering with circles: the base starts at y 2 and the face at y 14, which again leaves
    // a 12 pixel lip, and the gradient covers the face's 112 pixels of height.
    r.Draw([](vec2 p) { return Sdf::Circle(p, {64, 64}, 63); }, Grey(0.0f, 0.30f));
    r.Draw([](vec2 p) { return Sdf::Circle(p, {64, 62}, 60); }, Grey(0.58f));
    r.Draw(
        [](vec2 p) {
            return Sdf::Circle(p, {64, 70}, 56);
        },
        [](vec2 p) { return Grey(0.84f + 0.16f * std::clamp((p.y - 14.0f) / 112.0f, 0.0f, 1.0f)); });
    r.Draw([](vec2 p) { return Sdf::RoundBox(p, {64, 108}, {30, 7}, 7); }, Grey(1.0f, 0.35f));
    sheet.Add("button_round", r);
}

// A light card lifted off the screen by a soft shadow; the card itself starts 16 px inside.
void Panel(eng::SpriteSheet& sheet) {
    SpriteCanvas c(192, 192);
    // The shadow has the card's size but sits 8 pixels lower, so it shows mostly under the card.
    // The margin around the card is what gives its blur room.
    c.DrawSoft([](vec2 p) { return Sdf::RoundBox(p, {96, 90}, {80, 80}, 40); }, Grey(0.0f, 0.40f), 10.0f);
    c.Draw(
        [](vec2 p) {
            return Sdf::RoundBox(p, {96, 98}, {80, 80}, 40);
        },
        [](vec2 p) { return Grey(0.93f + 0.07f * std::clamp((p.y - 18.0f) / 160.0f, 0.0f, 1.0f)); });
    c.Draw(
        [](vec2 p) {
            return std::abs(Sdf::RoundBox(p, {96, 98}, {74, 74}, 34)) - 1.5f;
        },
        Grey(1.0f, 0.8f));
    sheet.Add("panel", c, {60, 60, 60, 60});

    // Rows and tiles: a small radius and a short lip.
    SpriteCanvas t(128, 128);
    // The base starts at y 2 and the face at y 12, with a common top at 126, so the lip is 10
    // pixels high.
    t.Draw([](vec2 p) { return Sdf::RoundBox(p, {64, 64}, {62, 62}, 26); }, Grey(0.62f));
    t.Draw(
        [](vec2 p) {
            return Sdf::RoundBox(p, {64, 69}, {62, 57}, 24);
        },
        [](vec2 p) { return Grey(0.88f + 0.12f * std::clamp(p.y / 128.0f, 0.0f, 1.0f)); });
    sheet.Add("tile", t, {34, 40, 34, 34});
    // One picture under two names, so a change to the tile changes the card too until they are
    // painted apart.
    sheet.Add("card", t, {34, 40, 34, 34});

    // The glowing frame round today's card of the calendar.
    SpriteCanvas f(128, 128);
    // The soft line goes first and is slightly wider than the crisp 8 pixel line drawn on the same
    // outline, so the glow spills out on both sides of it.
    f.DrawSoft([](vec2 p) { return std::abs(Sdf::RoundBox(p, {64, 64}, {56, 56}, 28)) - 5.0f; }, Grey(1.0f, 0.6f), 6.0f);
    f.Draw([](vec2 p) { return std::abs(Sdf::RoundBox(p, {64, 64}, {56, 56}, 28)) - 4.0f; }, Grey(1.0f));
    sheet.Add("frame_today", f, {40, 40, 40, 40});

    // A check mark, for what is taken.
    SpriteCanvas k(128, 128);
    // The two strokes are joined with min() into one shape and painted once. Drawn separately,
    // this translucent dark copy would be darker where they meet. It is thicker than the white
    // mark and sits lower, so it serves as outline and shadow.
    k.Draw([](vec2 p) { return std::min(Sdf::Capsule(p, {24, 66}, {52, 36}, 13.0f), Sdf::Capsule(p, {52, 36}, {104, 96}, 13.0f)); },
           Grey(0.0f, 0.35f));
    k.Draw([](vec2 p) { return std::min(Sdf::Capsule(p, {24, 70}, {52, 42}, 10.0f), Sdf::Capsule(p, {52, 42}, {104, 100}, 10.0f)); },
           Grey(1.0f));
    sheet.Add("tick", k);

    // A padlock on a dark disc, for what is still locked.
    SpriteCanvas l(128, 128);
    l.Draw([](vec2 p) { return Sdf::Circle(p, {64, 64}, 62); }, vec4(0.20f, 0.22f, 0.30f, 0.9f));
    // The shackle is the outline of a rounded box, cut off below y 60 by the area. The body drawn
    // next reaches up to y 76 and hides the cut, so the body has to come after it.
    l.Draw([](vec2 p) { return std::abs(Sdf::RoundBox(p, {64, 78}, {20, 24}, 20)) - 6.0f; }, Grey(1.0f),
           SpriteCanvas::Area{{30, 60}, {98, 112}});
    l.Draw([](vec2 p) { return Sdf::RoundBox(p, {64, 50}, {32, 26}, 8); }, vec4(1.0f, 0.80f, 0.20f, 1.0f));
    l.Draw([](vec2 p) { return Sdf::Circle(p, {64, 54}, 7); }, vec4(0.55f, 0.35f, 0.05f, 1.0f));
    sheet.Add("lock", l);

    SpriteCanvas g(64, 64);
    g.Draw([](vec2 p) { return Sdf::RoundBox(p, {32, 32}, {31, 31}, 12); }, Grey(1.0f));
    sheet.Add("gui_box", g, {16, 16, 16, 16});
}

// A header ribbon with folded tails.
void Ribbon(eng::SpriteSheet& sheet) {
    SpriteCanvas c(360, 120);
    // Both ends come from one set of offsets, mirrored by the sign. For the right side x is 330
    // and the tail reaches 360, the edge of the canvas; for the left side x is 30 and it reaches
    // 0. The corner at 16 makes the notch. Mirroring also reverses the direction in which the
    // corners run round the polygon.
    for (float side : {-1.0f, 1.0f}) {
        float x = 180.0f + side * 150.0f;
        std::vector<vec2> tail = {
            {x, 28}, {x + side * 30.0f, 28}, {x + side * 16.0f, 58}, {x + side * 30.0f, 88}, {x, 88}};
        c.Draw([tail](vec2 p) { return Sdf::Polygon(p, tail); }, Grey(0.62f));
        std::vector<vec2> fold = {{x - side * 22.0f, 28}, {x, 28}, {x, 14}};
        c.Draw([fold](vec2 p) { return Sdf::Polygon(p, fold); }, Grey(0.42f));
    }
    // Painted after the tails so that it covers their inner ends: the band spans x 22 to 338,
    // while the tails begin at 30 and 330. The darker folds reach down to y 14, below the band's
    // lower edge at 26.
    c.Draw(
        [](vec2 p) {
            return Sdf::RoundBox(p, {180, 66}, {158, 40}, 12);
        },
        [](vec2 p) { return Grey(0.82f + 0.18f * std::clamp((p.y - 26.0f) / 80.0f, 0.0f, 1.0f)); });
    c.Draw([](vec2 p) { return Sdf::RoundBox(p, {180, 96}, {146, 5}, 5); }, Grey(1.0f, 0.4f));
    sheet.Add("ribbon", c, {90, 0, 90, 0});
}

// Paints the simple pieces that bars, arrows, glows and level buttons are put together from. They
// are all greys and whites, with shading carried by brightness or by alpha.
void Shapes(eng::SpriteSheet& sheet) {
    SpriteCanvas pill(96, 48);
    pill.Draw([](vec2 p) { return Sdf::RoundBox(p, {48, 24}, {47, 23}, 23); }, Grey(1.0f));
    sheet.Add("pill", pill, {24, 24, 24, 24});

    // A bar's hollow: darker at the top, where the light does not reach.
    SpriteCanvas well(96, 48);
    // Runs opposite to the raised shapes: grey 1.0 at the bottom falls to 0.55 at the top, which
    // makes the shape look sunken.
    well.Draw(
        [](vec2 p) {
            return Sdf::RoundBox(p, {48, 24}, {47, 23}, 23);
        },
        [](vec2 p) { return Grey(0.55f + 0.45f * std::clamp(1.0f - p.y / 48.0f, 0.0f, 1.0f)); });
    sheet.Add("bar_well", well, {24, 24, 24, 24});

    // A long fill, so stretching it along a bar keeps its ends round.
    SpriteCanvas fill(512, 40);
    fill.Draw(
        [](vec2 p) {
            return Sdf::RoundBox(p, {256, 20}, {255, 19}, 19);
        },
        [](vec2 p) { return Grey(0.82f + 0.18f * std::clamp(p.y / 40.0f, 0.0f, 1.0f)); });
    fill.Draw([](vec2 p) { return Sdf::RoundBox(p, {256, 30}, {240, 4}, 4); }, Grey(1.0f, 0.45f));
    sheet.Add("bar_fill", fill);
    SpriteCanvas upright(40, 512);
    // The upright bar is shaded across its width, so its brightness follows x where the lying one
    // follows y.
    upright.Draw(
        [](vec2 p) {
            return Sdf::RoundBox(p, {20, 256}, {19, 255}, 19);
        },
        [](vec2 p) { return Grey(0.82f + 0.18f * std::clamp(p.x / 40.0f, 0.0f, 1.0f)); });
    upright.Draw([](vec2 p) { return Sdf::RoundBox(p, {30, 128}, {4, 116}, 4); }, Grey(1.0f, 0.45f));
    sheet.Add("bar_fill_v", upright);

    SpriteCanvas circle(128, 128);
    circle.Draw([](vec2 p) { return Sdf::Circle(p, {64, 64}, 63); }, Grey(1.0f));
    sheet.Add("circle", circle);

    SpriteCanvas ring(128, 128);
    ring.Draw([](vec2 p) { return Sdf::Ring(p, {64, 64}, 56, 12); }, Grey(1.0f));
    sheet.Add("ring", ring);

    SpriteCanvas glow(128, 128);
    glow.Draw(
        [](vec2 p) {
            return Sdf::Circle(p, {64, 64}, 64);
        },
        [](vec2 p) {
            // Falls from 1 at the centre to 0 at the rim. Squaring it makes the light drop faster:
            // halfway out t is 0.5 and the alpha 0.25.
            float t = std::clamp(1.0f - glm::length(p - vec2(64)) / 64.0f, 0.0f, 1.0f);
            return Grey(1.0f, t * t);
        });
    sheet.Add("glow", glow);

    // Light rays behind a win: twelve soft wedges fading outward.
    SpriteCanvas rays(160, 160, 160.0f / 256.0f);
    // The canvas has 160 pixels but is drawn in coordinates of 256, hence the centre at 128.
    rays.Draw(
        [](vec2 p) {
            return Sdf::Circle(p, {128, 128}, 128);
        },
        [](vec2 p) {
            vec2 d = p - vec2(128);
            float r = glm::length(d) / 128.0f;
            // The cosine of twelve times the angle peaks twelve times round the circle. Scaling by
            // 1.6 and subtracting 0.2 before the clamp gives each ray a flat bright core, full
            // from a cosine of 0.75, and clear gaps where it is below 0.125. The factor r * 4
            // below fades the rays in over the inner quarter, where they would otherwise crowd
            // into a blot.
            float wedge = std::clamp(std::cos(std::atan2(d.y, d.x) * 12.0f) * 1.6f - 0.2f, 0.0f, 1.0f);
            float fade = std::clamp(1.0f - r, 0.0f, 1.0f);
            return Grey(1.0f, wedge * fade * std::min(1.0f, r * 4.0f));
        });
    sheet.Add("rays", rays);

    SpriteCanvas right(64, 64);
    std::vector<vec2> pointRight = {{10, 6}, {58, 32}, {10, 58}};
    // Growing the triangle by 4 rounds its corners. The tip at x 58 then reaches 62, still inside
    // the 64 pixel canvas.
    right.Draw([pointRight](vec2 p) { return Sdf::Polygon(p, pointRight) - 4.0f; }, Grey(1.0f),
               Area{{0, 0}, {64, 64}});
    sheet.Add("arrow_right", right);
    SpriteCanvas left(64, 64);
    std::vector<vec2> pointLeft = {{54, 6}, {6, 32}, {54, 58}};
    left.Draw([pointLeft](vec2 p) { return Sdf::Polygon(p, pointLeft) - 4.0f; }, Grey(1.0f));
    sheet.Add("arrow_left", left);

    // Transparent at the top to opaque at the bottom.
    SpriteCanvas gradient(8, 256);
    // A constant distance of -1 counts as inside everywhere, so the colour function covers the
    // whole canvas. The level badges fill their skies in the same way.
    gradient.Draw([](vec2) { return -1.0f; }, [](vec2 p) { return Grey(1.0f, 1.0f - p.y / 256.0f); });
    sheet.Add("gradient", gradient);

    SpriteCanvas spinner(128, 128);
    spinner.Draw(
        [](vec2 p) {
            return Sdf::Ring(p, {64, 64}, 50, 16);
        },
        [](vec2 p) {
            vec2 d = p - vec2(64);
            // Turns the angle into 0 to 1 round the ring. The seam lies on the left, where atan2
            // jumps from pi to -pi: there the opaque head meets the vanished tail. On the right a
            // is 0.5, so the alpha is 0.25.
            float a = std::atan2(d.y, d.x) / (2.0f * kPi) + 0.5f;
            return Grey(1.0f, a * a);
        });
    sheet.Add("spinner", spinner);

    // A level slot: a small round button.
    SpriteCanvas slot(96, 96);
    // The dark disc starts at y 0 and the lighter face at y 10, which leaves the same kind of lip
    // as on the larger buttons.
    slot.Draw([](vec2 p) { return Sdf::Circle(p, {48, 46}, 46); }, Grey(0.55f));
    slot.Draw(
        [](vec2 p) {
            return Sdf::Circle(p, {48, 52}, 42);
        },
        [](vec2 p) { return Grey(0.85f + 0.15f * std::clamp(p.y / 96.0f, 0.0f, 1.0f)); });
    sheet.Add("slot", slot);
}

// A gold coin with an embossed star, lit from the top left.
void Coin(eng::SpriteSheet& sheet) {
    SpriteCanvas c(128, 128);
    const vec2 face(64, 67);
    // The rim's disc is centred 6 pixels below the face and is 2 larger, so 8 pixels of it show at
    // the bottom as the coin's thickness.
    c.Draw([](vec2 p) { return Sdf::Circle(p, {64, 61}, 60); }, vec4(0.72f, 0.40f, 0.04f, 1.0f));
    c.Draw([face](vec2 p) { return Sdf::Circle(p, face, 58); }, vec4(1.0f, 0.80f, 0.20f, 1.0f));
    c.Draw([face](vec2 p) { return Sdf::Circle(p, face, 44); },
           [](vec2 p) {
               float t = std::clamp(p.y / 128.0f, 0.0f, 1.0f);
               return glm::mix(vec4(0.95f, 0.60f, 0.08f, 1.0f), vec4(1.0f, 0.76f, 0.18f, 1.0f), t);
           });
    auto star = Sdf::StarCorners(face, 30, 13, 5);
    // Adding 3 to the sample point's y shifts the drawn star down by 3. This dark copy under the
    // bright one gives the embossed look, so it must be painted first.
    c.Draw([star](vec2 p) { return Sdf::Polygon(p + vec2(0, 3), star) - 2.0f; },
           vec4(0.75f, 0.42f, 0.04f, 1.0f));
    c.Draw([star](vec2 p) { return Sdf::Polygon(p, star) - 2.0f; }, vec4(1.0f, 0.90f, 0.45f, 1.0f));
    c.DrawSoft([](vec2 p) { return Sdf::RoundBox(p, {46, 98}, {14, 6}, 6); }, Grey(1.0f, 0.55f), 5.0f);
    sheet.Add("coin", c);
}

// Three coins on their edges in a heap, for big coin rewards.
void CoinPile(eng::SpriteSheet& sheet) {
    SpriteCanvas c(160, 128);
    const vec2 centres[3] = {{50, 52}, {110, 52}, {80, 76}};
    // Drawn in array order, so the upper coin, listed last, lies over the two below. Their centres
    // are 60 apart with faces of radius 40, so the lower ones overlap as well.
    for (vec2 at : centres) {
        c.Draw([at](vec2 p) { return Sdf::Circle(p, at - vec2(0, 4), 42); }, vec4(0.72f, 0.40f, 0.04f, 1.0f));
        c.Draw([at](vec2 p) { return Sdf::Circle(p, at, 40); }, vec4(1.0f, 0.80f, 0.20f, 1.0f));
        c.Draw([at](vec2 p) { return Sdf::Circle(p, at, 30); }, vec4(0.97f, 0.66f, 0.10f, 1.0f));
        auto star = Sdf::StarCorners(at, 20, 9, 5);
        c.Draw([star](vec2 p) { return Sdf::Polygon(p, star) - 1.5f; }, vec4(1.0f, 0.90f, 0.45f, 1.0f));
    }
    sheet.Add("coin_pile", c);
}

// A wrapped present: a red box and lid with a yellow ribbon and bow.
void Gift(eng::SpriteSheet& sheet) {
    SpriteCanvas c(128, 128);
    const vec4 red(0.90f, 0.22f, 0.28f, 1.0f), lid(0.98f, 0.32f, 0.36f, 1.0f), ribbon(1.0f, 0.82f, 0.20f, 1.0f);
    // The lid's lower edge at y 74 overlaps the box, whose top is at 82, so no gap can show. The
    // ribbon comes after both because it crosses them, and the knot comes last to cover the place
    // where the two loops meet.
    c.Draw([](vec2 p) { return Sdf::RoundBox(p, {64, 44}, {44, 38}, 8); }, red);
    c.Draw([](vec2 p) { return Sdf::RoundBox(p, {64, 86}, {52, 12}, 6); }, lid);
    c.Draw([](vec2 p) { return Sdf::RoundBox(p, {64, 54}, {9, 48}, 3); }, ribbon);
    c.Draw([](vec2 p) { return Sdf::Circle(p, {48, 108}, 14); }, ribbon);
    c.Draw([](vec2 p) { return Sdf::Circle(p, {80, 108}, 14); }, ribbon);
    c.Draw([](vec2 p) { return Sdf::Circle(p, {64, 102}, 8); }, vec4(0.90f, 0.62f, 0.10f, 1.0f));
    sheet.Add("gift", c);
}

void Stars(eng::SpriteSheet& sheet) {
    // The outline and face have the same geometry for each colour set, so swapping one star sprite
    // for another does not move or resize the picture.
    auto paint = [&](const char* name, vec4 edge, vec4 low, vec4 high) {
        SpriteCanvas c(128, 128);
        auto star = Sdf::StarCorners({64, 62}, 54, 25, 5);
        // The same corners are grown by 8 for the edge and by 2 for the face, which leaves a
        // border about 6 pixels wide. The topmost point reaches 124 of the 128 pixels, so there is
        // little room to grow it further.
        c.Draw([star](vec2 p) { return Sdf::Polygon(p, star) - 8.0f; }, edge);
        c.Draw([star](vec2 p) { return Sdf::Polygon(p, star) - 2.0f; },
               [low, high](vec2 p) {
                   return glm::mix(low, high, std::clamp((p.y - 20.0f) / 90.0f, 0.0f, 1.0f));
               });
        auto inner = Sdf::StarCorners({62, 68}, 30, 14, 5);
        c.DrawSoft([inner](vec2 p) { return Sdf::Polygon(p, inner); }, vec4(1.0f, 1.0f, 1.0f, 0.25f), 6.0f);
        sheet.Add(name, c);
    };
    paint("star_yellow", {0.80f, 0.38f, 0.02f, 1.0f}, {1.0f, 0.68f, 0.08f, 1.0f}, {1.0f, 0.90f, 0.30f, 1.0f});
    paint("star_grey", {0.22f, 0.24f, 0.30f, 1.0f}, {0.48f, 0.50f, 0.56f, 1.0f}, {0.62f, 0.64f, 0.70f, 1.0f});
    paint("star", Grey(0.75f), Grey(0.9f), Grey(1.0f));
}

// The X-ray window: a dark monitor bezel with a lit inner rim around a hole for the picture, and
// on top of the picture, corner brackets.
void XRayFrame(eng::SpriteSheet& sheet) {
    SpriteCanvas c(128, 128);
    c.Draw(
        [](vec2 p) {
            return Sdf::RoundBox(p, {64, 64}, {63, 63}, 30);
        },
        [](vec2 p) {
            float t = std::clamp(p.y / 128.0f, 0.0f, 1.0f);
            return glm::mix(vec4(0.10f, 0.12f, 0.16f, 1.0f), vec4(0.24f, 0.27f, 0.34f, 1.0f), t);
        });
    c.Draw(
        [](vec2 p) {
            return std::abs(Sdf::RoundBox(p, {64, 64}, {60, 60}, 27)) - 1.0f;
        },
        Grey(1.0f, 0.25f));
    // The hole spans 20 to 108 on both axes. It has to be cut after the bezel and before the cyan
    // line, which would otherwise lose the part that borders on the hole.
    c.Erase([](vec2 p) { return Sdf::RoundBox(p, {64, 64}, {44, 44}, 10); });
    // The line is centred on a half size of 45.5 and is 1.6 wide to each side, so it begins almost
    // exactly at the hole's half size of 44 and lies on the bezel, not over the picture.
    c.Draw(
        [](vec2 p) {
            return std::abs(Sdf::RoundBox(p, {64, 64}, {45.5f, 45.5f}, 11)) - 1.6f;
        },
        vec4(0.35f, 0.85f, 1.0f, 0.95f));
    c.Draw([](vec2 p) { return Sdf::Circle(p, {104, 10}, 3.5f); }, vec4(0.35f, 1.0f, 0.45f, 1.0f));
    sheet.Add("xray_frame", c, {40, 40, 40, 40});

    SpriteCanvas g(128, 128);
    const vec4 cyan(0.55f, 0.95f, 1.0f, 0.9f);
    for (vec2 corner : {vec2(28, 28), vec2(100, 28), vec2(28, 100), vec2(100, 100)}) {
        // Points from each corner towards the middle, so one pair of offsets serves all four
        // brackets. For the corner (100, 28) it is (-1, 1): the upright arm ends at (100, 42) and
        // the level one at (86, 28).
        vec2 inward(corner.x < 64 ? 1.0f : -1.0f, corner.y < 64 ? 1.0f : -1.0f);
        vec2 a = corner + inward * vec2(0, 14), b = corner + inward * vec2(14, 0);
        g.Draw([corner, a](vec2 p) { return Sdf::Capsule(p, corner, a, 2.2f); }, cyan);
        g.Draw([corner, b](vec2 p) { return Sdf::Capsule(p, corner, b, 2.2f); }, cyan);
    }
    sheet.Add("xray_glass", g, {40, 40, 40, 40});
}

// A badge for each group of levels, clipped round with a white rim.
void LevelBadges(eng::SpriteSheet& sheet) {
    const vec2 c(64, 64);
    // Shared last step of the badges. The distance is turned inside out, negative beyond 58 pixels
    // from the centre, so Erase removes the corners and keeps the disc. The white ring goes on
    // afterwards to cover the cut edge, and nothing can be painted on the badge once it is in the
    // sheet.
    auto finish = [&](SpriteCanvas& s, const char* name) {
        s.Erase([c](vec2 p) { return 58.0f - glm::length(p - c); });
        s.Draw([c](vec2 p) { return Sdf::Ring(p, c, 58, 8); }, Grey(1.0f));
        sheet.Add(name, s);
    };
    {
        SpriteCanvas s(128, 128);
        s.Draw([](vec2) { return -1.0f; },
               [](vec2 p) {
                   return glm::mix(vec4(0.10f, 0.45f, 0.55f, 1), vec4(0.35f, 0.75f, 0.85f, 1), p.y / 128.0f);
               });
        const struct {
            float x, w, h;
            vec4 colour;
        } towers[] = {{30, 14, 40, {0.95f, 0.62f, 0.25f, 1}},
                      {52, 12, 62, {0.98f, 0.92f, 0.80f, 1}},
                      {72, 14, 50, {0.95f, 0.55f, 0.20f, 1}},
                      {94, 12, 34, {0.98f, 0.90f, 0.75f, 1}}};
        // Each tower's centre is raised by its own half height, so they all stand on y 22. The
        // first, with half height 40, spans y 22 to 102. Neighbours overlap slightly and the later
        // one is in front.
        for (const auto& t : towers)
            s.Draw([t](vec2 p) { return Sdf::RoundBox(p, {t.x, 22 + t.h}, {t.w, t.h}, 2); }, t.colour);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 5; ++j)
                s.Draw(
                    [i, j](vec2 p) {
                        return Sdf::RoundBox(p, {47.0f + 10.0f * (i % 2), 36.0f + 16.0f * j}, {2.5f, 3.5f},
                                             1);
                    },
                    vec4(0.25f, 0.55f, 0.65f, 1), Area{{40, 30}, {64, 120}});
        finish(s, "LevelGroup_City");
    }
    {
        SpriteCanvas s(128, 128);
        s.Draw([](vec2) { return -1.0f; },
               [](vec2 p) {
                   return glm::mix(vec4(0.55f, 0.80f, 0.98f, 1), vec4(0.25f, 0.55f, 0.90f, 1), p.y / 128.0f);
               });
        // Sun, far hills, near hills: each layer hides the foot of the one before. The polygons
        // close along the bottom edge through (128, 0) and (0, 0), so the ground is filled right
        // down.
        s.Draw([](vec2 p) { return Sdf::Circle(p, {88, 88}, 14); }, vec4(1.0f, 0.88f, 0.30f, 1));
        std::vector<vec2> far = {{0, 30}, {44, 88}, {80, 40}, {128, 30}, {128, 0}, {0, 0}};
        s.Draw([far](vec2 p) { return Sdf::Polygon(p, far); }, vec4(0.25f, 0.55f, 0.35f, 1));
        std::vector<vec2> near = {{0, 20}, {30, 50}, {70, 24}, {100, 60}, {128, 30}, {128, 0}, {0, 0}};
        s.Draw([near](vec2 p) { return Sdf::Polygon(p, near); }, vec4(0.35f, 0.72f, 0.30f, 1));
        finish(s, "LevelGroup_Wilds");
    }
    {
        SpriteCanvas s(128, 128);
        s.Draw([](vec2) { return -1.0f; },
               [](vec2 p) {
                   return glm::mix(vec4(0.95f, 0.55f, 0.35f, 1), vec4(0.40f, 0.22f, 0.55f, 1), p.y / 128.0f);
               });
        s.Draw(
            [](vec2 p) {
                return Sdf::RoundBox(p, {64, 18}, {64, 16}, 0);
            },
            [](vec2 p) {
                // x + y is constant along a diagonal, so this gives slanted stripes 12 wide.
                // Adding 200 keeps the dividend positive, since fmod takes its sign from it. At x
                // + y = 0 the remainder is 8, a yellow stripe, and at 4 it is 12, where the dark
                // one begins.
                bool stripe = std::fmod(p.x + p.y + 200.0f, 24.0f) < 12.0f;
                return stripe ? vec4(1.0f, 0.82f, 0.10f, 1) : vec4(0.12f, 0.10f, 0.14f, 1);
            });
        s.Draw([](vec2 p) { return Sdf::Capsule(p, {44, 34}, {44, 100}, 4); }, vec4(0.95f, 0.75f, 0.15f, 1));
        s.Draw(
            [](vec2 p) {
                return Sdf::Capsule(p, {30, 100}, {100, 100}, 4);
            },
            vec4(0.95f, 0.75f, 0.15f, 1));
        // The cable ends at y 72, just inside the load, whose top is at 73, so the two stay
        // joined. The load is drawn after it and hides the end.
        s.Draw([](vec2 p) { return Sdf::Capsule(p, {92, 100}, {92, 72}, 1.5f); }, Grey(0.15f));
        s.Draw([](vec2 p) { return Sdf::RoundBox(p, {92, 66}, {9, 7}, 2); }, vec4(0.70f, 0.30f, 0.20f, 1));
        finish(s, "LevelGroup_Yard");
    }
    {
        // The harbour: a crane over a container ship on the sea.
        SpriteCanvas s(128, 128);
        s.Draw([](vec2) { return -1.0f; },
               [](vec2 p) {
                   return glm::mix(vec4(0.85f, 0.92f, 0.98f, 1), vec4(0.30f, 0.56f, 0.88f, 1), p.y / 128.0f);
               });
        // Sea, hull and containers are stacked by their edges: the hull's bottom at y 24 dips into
        // water that reaches 26, and the containers stand on the deck at y 40.
        s.Draw([](vec2 p) { return Sdf::RoundBox(p, {64, 12}, {64, 14}, 0); }, vec4(0.12f, 0.40f, 0.62f, 1));
        s.Draw([](vec2 p) { return Sdf::RoundBox(p, {60, 32}, {42, 8}, 3); }, vec4(0.16f, 0.30f, 0.60f, 1));
        const struct {
            float x;
            vec4 colour;
        } boxes[] = {{30, {0.88f, 0.30f, 0.18f, 1}}, {46, {0.20f, 0.60f, 0.44f, 1}}, {62, {0.98f, 0.76f, 0.10f, 1}},
                     {78, {0.88f, 0.30f, 0.18f, 1}}};
        // Centres 16 apart and boxes 14 wide leave a gap of 2 between containers.
        for (const auto& b : boxes)
            s.Draw([b](vec2 p) { return Sdf::RoundBox(p, {b.x, 46}, {7, 6}, 1); }, b.colour);
        s.Draw([](vec2 p) { return Sdf::Capsule(p, {100, 20}, {100, 106}, 3); }, vec4(1.0f, 0.78f, 0.12f, 1));
        s.Draw([](vec2 p) { return Sdf::Capsule(p, {40, 100}, {110, 100}, 3); }, vec4(1.0f, 0.78f, 0.12f, 1));
        s.Draw([](vec2 p) { return Sdf::Capsule(p, {62, 100}, {62, 70}, 1.2f); }, Grey(0.15f));
        finish(s, "LevelGroup_Harbour");
    }
    {
        // The peaks: snowy mountains under a chair lift's cable.
        SpriteCanvas s(128, 128);
        s.Draw([](vec2) { return -1.0f; },
               [](vec2 p) {
                   return glm::mix(vec4(0.70f, 0.86f, 1.0f, 1), vec4(0.14f, 0.38f, 0.86f, 1), p.y / 128.0f);
               });
        std::vector<vec2> far = {{0, 40}, {40, 100}, {76, 50}, {100, 80}, {128, 44}, {128, 0}, {0, 0}};
        s.Draw([far](vec2 p) { return Sdf::Polygon(p, far); }, vec4(0.50f, 0.52f, 0.62f, 1));
        // The cap shares its top (40, 100) with the far mountain, and its sides follow the slopes
        // closely, so moving that peak means moving the snow too. The lower corners zigzag to look
        // like a ragged snow line.
        std::vector<vec2> snow = {{22, 74}, {40, 100}, {58, 74}, {48, 80}, {40, 72}, {32, 80}};
        s.Draw([snow](vec2 p) { return Sdf::Polygon(p, snow); }, Grey(0.98f));
        std::vector<vec2> near = {{0, 28}, {50, 56}, {128, 20}, {128, 0}, {0, 0}};
        s.Draw([near](vec2 p) { return Sdf::Polygon(p, near); }, Grey(0.96f));
        s.Draw([](vec2 p) { return Sdf::Capsule(p, {6, 104}, {122, 84}, 1.2f); }, Grey(0.15f));
        // The hanger starts at y 94 because the sloping cable passes x 70 at about y 93. A change
        // to either end of the cable would leave the chair floating.
        s.Draw([](vec2 p) { return Sdf::Capsule(p, {70, 94}, {70, 82}, 1.0f); }, Grey(0.15f));
        s.Draw([](vec2 p) { return Sdf::RoundBox(p, {70, 78}, {8, 5}, 2); }, vec4(0.88f, 0.20f, 0.16f, 1));
        finish(s, "LevelGroup_Peaks");
    }
}

// The prize wheel of the bonus level: eight sectors, the first centred half a sector
// counter-clockwise from the top, a gold rim with bulbs and a hub.
// A prize wheel of `segments` coloured slices, the first starting `startDegrees` from the top.
void PaintWheel(eng::SpriteSheet& sheet, const std::string& name, int segments, float startDegrees) {
    // Designed at 448 pixels, painted at 320: its size on a 540-wide screen.
    SpriteCanvas s(320, 320, 320.0f / 448.0f);
    // Sector width in degrees, 45 for eight sectors and 60 for six. Both the fill and the dividing
    // lines use it, together with `startDegrees`, so they stay aligned.
    const float slice = 360.0f / static_cast<float>(segments);
    const vec2 c(224, 224);
    // Eight sectors run through all four colours twice, and six use the first three twice. In both
    // cases the last sector differs from the first, which it touches.
    const vec4 colours[4] = {{0.93f, 0.25f, 0.30f, 1},
                             {0.20f, 0.55f, 0.95f, 1},
                             {0.98f, 0.70f, 0.10f, 1},
                             {0.25f, 0.75f, 0.35f, 1}};
    // From back to front: shadow, gold rim to radius 216, dark groove to 206, then the sectors to
    // 194. The bulbs and dividing lines further down are placed by these radii.
    s.DrawSoft([c](vec2 p) { return Sdf::Circle(p, c - vec2(0, 6), 214); }, Grey(0.0f, 0.4f), 8.0f);
    s.Draw([c](vec2 p) { return Sdf::Circle(p, c, 216); }, vec4(0.85f, 0.55f, 0.10f, 1));
    s.Draw([c](vec2 p) { return Sdf::Circle(p, c, 206); }, vec4(0.55f, 0.30f, 0.05f, 1));
    s.Draw([c](vec2 p) { return Sdf::Circle(p, c, 194); },
           [c, colours, slice, segments, startDegrees](vec2 p) {
               vec2 d = p - c;
               // Measures the angle counter-clockwise from the top, relative to the first sector's
               // start. It can be as low as -270, so 720 is added before fmod to keep the
               // remainder from going negative. On the wheel of eight, a point straight to the
               // right gives -90, then 270, and 270 / 45 is sector 6. On the wheel of six,
               // starting at -30, the top gives 30, so sector 0 is centred there.
               float degrees = std::atan2(d.y, d.x) * 180.0f / kPi - 90.0f - startDegrees;
               int i = static_cast<int>(std::floor(std::fmod(degrees + 720.0f, 360.0f) / slice)) % segments;
               float shade = 0.85f + 0.15f * std::clamp(glm::length(d) / 194.0f, 0.0f, 1.0f);
               // An odd count would put two slices of one colour side by side at the seam.
               return vec4(glm::vec3(colours[i % (segments % 4 == 0 ? 4 : 3)]) * shade, 1.0f);
           });
    for (int i = 0; i < segments; ++i) {
        // Uses the same origin as the fill: 90 degrees is straight up, so with a start of 0 the
        // first line points to the top. The lines are painted over the sectors and hide the hard
        // colour edges.
        float a = (90.0f + startDegrees + slice * static_cast<float>(i)) * kPi / 180.0f;
        vec2 tip = c + vec2(std::cos(a), std::sin(a)) * 194.0f;
        s.Draw([c, tip](vec2 p) { return Sdf::Capsule(p, c, tip, 2.5f); }, Grey(1.0f, 0.9f));
    }
    for (int i = 0; i < 16; ++i) {
        // Sixteen bulbs at 22.5 degrees, turned by half a step so that none sits exactly at the
        // top. Their number does not depend on the number of sectors.
        float a = (90.0f + 22.5f * static_cast<float>(i) + 11.25f) * kPi / 180.0f;
        vec2 bulb = c + vec2(std::cos(a), std::sin(a)) * 205.0f;
        // Painting is limited to a small square round the bulb, which avoids visiting the whole
        // canvas for each of them. Its reach of 8 must stay above the radius of 5.5, or the bulb
        // would be clipped.
        s.Draw([bulb](vec2 p) { return Sdf::Circle(p, bulb, 5.5f); }, vec4(1.0f, 0.96f, 0.75f, 1),
               SpriteCanvas::Around(bulb, vec2(8)));
    }
    // The hub covers the centre, where all the dividing lines run together, so it has to be drawn
    // after them.
    s.Draw([c](vec2 p) { return Sdf::Circle(p, c, 34); }, vec4(0.55f, 0.30f, 0.05f, 1),
           SpriteCanvas::Around(c, vec2(40)));
    s.Draw([c](vec2 p) { return Sdf::Circle(p, c + vec2(0, 2), 28); }, vec4(1.0f, 0.80f, 0.22f, 1),
           SpriteCanvas::Around(c, vec2(40)));
    sheet.Add(name, s);
}

// The pointer over the wheel.
void WheelPin(eng::SpriteSheet& sheet) {
    SpriteCanvas pin(64, 96);
    std::vector<vec2> down = {{10, 70}, {54, 70}, {32, 8}};
    // Both dark outlines come before both white shapes. If the triangle were finished first, the
    // circle's dark outline would cut across its white face. Each white shape is 4 pixels smaller
    // than its outline.
    pin.Draw([down](vec2 p) { return Sdf::Polygon(p, down) - 5.0f; }, Grey(0.25f));
    pin.Draw([](vec2 p) { return Sdf::Circle(p, {32, 70}, 22); }, Grey(0.25f));
    pin.Draw([down](vec2 p) { return Sdf::Polygon(p, down) - 1.0f; }, Grey(1.0f));
    pin.Draw([](vec2 p) { return Sdf::Circle(p, {32, 70}, 18); }, Grey(1.0f));
    sheet.Add("wheel_pin", pin);
}

}  // namespace

namespace GameSprites {

// Gives the painters as separate functions that take nothing but the sheet, so none depends on
// what another has drawn. A new picture needs a painter here and its name in Names.
std::vector<eng::SpritePainter> Painters() {
    // The wheels are the largest pictures: each gets a painter of its own.
    std::vector<eng::SpritePainter> painters{
        Button,
        Panel,
        Ribbon,
        Shapes,
        Coin,
        CoinPile,
        Gift,
        Stars,
        XRayFrame,
        LevelBadges,
        [](eng::SpriteSheet& sheet) { PaintWheel(sheet, "wheel", 8, 0.0f); },
        // The lucky spin's six slots sit at the top, and every 60 degrees from there.
        [](eng::SpriteSheet& sheet) { PaintWheel(sheet, "wheel6", 6, -30.0f); },
        WheelPin,
    };
    // The returned list is a temporary that lives until the loop ends, so its painters can be
    // moved out instead of copied.
    for (eng::SpritePainter& painter : GameSpriteFigures::Painters()) painters.push_back(std::move(painter));
    for (eng::SpritePainter& painter : GameSpriteBackdrops::Painters()) painters.push_back(std::move(painter));
    return painters;
}

// Built on the first call and shared afterwards, so the reference stays valid for the whole run.
// Skin portraits are not listed, as their names come from the content. A sprite that is painted
// but left out of this list would be refused as a reward icon.
const std::vector<std::string>& Names() {
    // GameUiArtTest paints them all and holds this list to the atlas.
    static const std::vector<std::string> names{
        "button", "button_round", "panel", "tile", "card", "frame_today", "tick", "lock", "gui_box",
        "ribbon", "pill", "bar_well", "bar_fill", "bar_fill_v", "circle", "ring", "glow", "rays",
        "arrow_right", "arrow_left", "gradient", "spinner", "slot", "coin", "coin_pile", "gift",
        "star_yellow", "star_grey", "star", "xray_frame", "xray_glass", "LevelGroup_City",
        "LevelGroup_Wilds", "LevelGroup_Yard", "LevelGroup_Harbour", "LevelGroup_Peaks", "wheel", "wheel6", "wheel_pin", "bone_silhouette",
        "bone_skull", "bone_ribs", "bone_pelvis", "bone_arms", "bone_legs", "bone", "skull", "ribcage",
        "pelvis", "spotlight", "shop_backdrop"};
    return names;
}

}  // namespace GameSprites
