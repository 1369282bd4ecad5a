/*
 * Paints the skeleton sprites out of circles, capsules and rounded boxes. Painter turns reference
 * coordinates into canvas pixels and draws one group of bones at a time. Silhouettes uses it for
 * the whole HUD figure and for one overlay per group, on canvases of equal size so that they line
 * up; Pieces draws larger separate bones at full scale. Both add their finished canvases to the
 * sheet under fixed names. Holes are erased from what is already painted, so they come after the
 * solid shapes.
 */
#include "app/GameSpriteFigures.h"

#include "engine/render/SpriteCanvas.h"
#include "engine/render/SpriteSheet.h"

#include <glm/geometric.hpp>

using eng::SpriteCanvas;
namespace Sdf = eng::Sdf;
using glm::vec2;
using glm::vec4;

namespace {

enum class Group { Skull, Ribs, Pelvis, Arms, Legs };

// Paints in the figure's own 240x420 frame, scaled onto a smaller canvas.
struct Painter {
    // Held by reference: the canvas must outlive the painter, and several painters can add to one
    // canvas in turn.
    SpriteCanvas& canvas;
    // Pixels per reference unit, applied to positions and radii alike. At 0.6 the skull's centre
    // (120, 370) lands at (72, 222) and its radius of 34 becomes 20.4.
    float k;
    vec4 colour;

    vec2 P(vec2 p) const { return p * k; }
    // A long bone: a shaft with a pair of knobs at each end.
    void Bone(vec2 a, vec2 b, float r) const {
        vec2 pa = P(a), pb = P(b);
        float rk = r * k;
        // The two ends must differ, as normalising a zero vector gives no usable direction. The
        // side vector is the shaft's direction turned by a quarter, which keeps the knobs square
        // to the bone at any slant.
        vec2 along = glm::normalize(pb - pa), side(-along.y, along.x);
        SpriteCanvas::Area area{glm::min(pa, pb) - vec2(rk * 2.5f), glm::max(pa, pb) + vec2(rk * 2.5f)};
        canvas.Draw([pa, pb, rk](vec2 p) { return Sdf::Capsule(p, pa, pb, rk * 0.75f); }, colour, area);
        for (vec2 end : {pa, pb})
            for (float s : {-1.0f, 1.0f}) {
                // With r = 10 and a scale of 0.6, rk is 6: the shaft has radius 4.5, and the knobs
                // sit 3.6 to either side with radius 5.1. They reach 8.7 from the axis, nearly
                // twice the shaft, which gives the bone its flared ends.
                vec2 knob = end + side * (s * rk * 0.6f);
                canvas.Draw([knob, rk](vec2 p) { return Sdf::Circle(p, knob, rk * 0.85f); }, colour,
                            SpriteCanvas::Around(knob, vec2(rk * 1.5f)));
            }
    }
    void Stroke(vec2 a, vec2 b, float r) const {
        vec2 pa = P(a), pb = P(b);
        float rk = r * k;
        // The area is the box around both ends grown by the radius plus 2. That margin is in
        // canvas pixels and doesn't shrink with the scale.
        canvas.Draw([pa, pb, rk](vec2 p) { return Sdf::Capsule(p, pa, pb, rk); }, colour,
                    {glm::min(pa, pb) - vec2(rk + 2), glm::max(pa, pb) + vec2(rk + 2)});
    }
    void Hole(vec2 c, float r) const {
        vec2 pc = P(c);
        float rk = r * k;
        // Erasing works on the canvas, not on this painter's own shapes, so a hole in the full
        // figure also goes through the faint body behind it.
        canvas.Erase([pc, rk](vec2 p) { return Sdf::Circle(p, pc, rk); },
                     SpriteCanvas::Around(pc, vec2(rk + 2)));
    }

    void Draw(Group group) const {
        switch (group) {
        // Groups are laid out in the reference frame, mirrored about x = 120, with y growing
        // upwards from the feet near 12 to the skull at 370.
        case Group::Skull: {
            vec2 c = P({120, 370});
            float r = 34 * k;
            canvas.Draw([c, r](vec2 p) { return Sdf::Circle(p, c, r); }, colour,
                        SpriteCanvas::Around(c, vec2(r + 2)));
            vec2 jaw = P({120, 338});
            canvas.Draw([jaw, this](vec2 p) { return Sdf::RoundBox(p, jaw, vec2(20, 14) * k, 7 * k); },
                        colour, SpriteCanvas::Around(jaw, vec2(30 * k)));
            Hole({107, 372}, 8);
            Hole({133, 372}, 8);
            Hole({120, 356}, 3.5f);
            break;
        }
        case Group::Ribs:
            Stroke({120, 326}, {120, 196}, 6);
            Stroke({72, 314}, {168, 314}, 5);
            for (int i = 0; i < 4; ++i) {
                // Each rib is 24 lower and 3 narrower per side than the one above. The first bar
                // runs from x 76 to 164 at y 286, the last from 85 to 155 at y 214. Two short
                // strokes then turn each end up and inwards, to 0.6 of the half width.
                float y = 296.0f - 24.0f * static_cast<float>(i);
                float w = 44.0f - 3.0f * static_cast<float>(i);
                Stroke({120 - w, y - 10}, {120 + w, y - 10}, 5);
                Stroke({120 - w, y - 10}, {120 - w * 0.6f, y + 2}, 4.5f);
                Stroke({120 + w, y - 10}, {120 + w * 0.6f, y + 2}, 4.5f);
            }
            break;
        case Group::Pelvis: {
            for (float side : {-1.0f, 1.0f}) {
                // The wings are centred at x 96 and 144 with radius 24, so they just touch at 120;
                // the box below overlaps both and joins them.
                vec2 wing = P({120 + side * 24, 186});
                float r = 24 * k;
                canvas.Draw([wing, r](vec2 p) { return Sdf::Circle(p, wing, r); }, colour,
                            SpriteCanvas::Around(wing, vec2(r + 2)));
            }
            vec2 base = P({120, 172});
            canvas.Draw([base, this](vec2 p) { return Sdf::RoundBox(p, base, vec2(34, 12) * k, 8 * k); },
                        colour, SpriteCanvas::Around(base, vec2(44 * k)));
            Hole({100, 184}, 9);
            Hole({140, 184}, 9);
            break;
        }
        case Group::Arms:
            for (float s : {-1.0f, 1.0f}) {
                // The upper bone ends at y 238 and the lower starts at y 230. The gap is narrower
                // than the knobs around it, so the two read as one joint. The legs do the same at
                // the knee, between y 92 and 84.
                Bone({120 + s * 54, 306}, {120 + s * 72, 238}, 9);
                Bone({120 + s * 74, 230}, {120 + s * 82, 166}, 8);
                vec2 hand = P({120 + s * 84, 150});
                float r = 10 * k;
                canvas.Draw([hand, r](vec2 p) { return Sdf::Circle(p, hand, r); }, colour,
                            SpriteCanvas::Around(hand, vec2(r + 2)));
            }
            break;
        case Group::Legs:
            for (float s : {-1.0f, 1.0f}) {
                Bone({120 + s * 22, 160}, {120 + s * 28, 92}, 10);
                Bone({120 + s * 28, 84}, {120 + s * 30, 22}, 9);
                // The foot is centred 6 units further out than the ankle, so the feet point away
                // from each other.
                vec2 foot = P({120 + s * 36, 12});
                canvas.Draw([foot, this](vec2 p) { return Sdf::RoundBox(p, foot, vec2(16, 7) * k, 6 * k); },
                            colour, SpriteCanvas::Around(foot, vec2(24 * k)));
            }
            break;
        }
    }
};

constexpr float kScale = 0.6f;  // the HUD figure's canvas against its 240x420 reference

void Silhouettes(eng::SpriteSheet& sheet) {
    // At 0.6 this gives a canvas of 144 by 252. Painting coordinates stay in the 240x420
    // reference, so changing kScale resizes the figure and its overlays together.
    const int w = static_cast<int>(240 * kScale), h = static_cast<int>(420 * kScale);
    const Group all[] = {Group::Skull, Group::Ribs, Group::Pelvis, Group::Arms, Group::Legs};
    {
        SpriteCanvas c(w, h);
        // A faint body behind the bones.
        const vec4 ghost(1.0f, 1.0f, 1.0f, 0.28f);
        Painter body{c, kScale, ghost};
        // The body follows the same joints as the bones with thicker strokes, such as 17 along the
        // arms against 9 and 8 for the bones. It has to be painted first, or it would lie over
        // them.
        body.Stroke({120, 370}, {120, 370}, 44);
        body.Stroke({120, 300}, {120, 190}, 52);
        for (float s : {-1.0f, 1.0f}) {
            body.Stroke({120 + s * 54, 306}, {120 + s * 84, 150}, 17);
            body.Stroke({120 + s * 24, 170}, {120 + s * 32, 14}, 19);
        }
        Painter bones{c, kScale, vec4(1.0f)};
        for (Group g : all) bones.Draw(g);
        sheet.Add("bone_silhouette", c);
    }
    const struct {
        Group group;
        const char* name;
    } overlays[] = {{Group::Skull, "bone_skull"},
                    {Group::Ribs, "bone_ribs"},
                    {Group::Pelvis, "bone_pelvis"},
                    {Group::Arms, "bone_arms"},
                    {Group::Legs, "bone_legs"}};
    for (const auto& overlay : overlays) {
        // A fresh canvas for each overlay, so it holds one group alone. It keeps the full figure's
        // size and positions, so it fits when drawn in the same rectangle as the silhouette.
        SpriteCanvas c(w, h);
        Painter bones{c, kScale, vec4(1.0f)};
        bones.Draw(overlay.group);
        sheet.Add(overlay.name, c);
    }
}

// The result screen's figure: one picture per kind of bone, in bone white to be tinted.
void Pieces(eng::SpriteSheet& sheet) {
    {
        SpriteCanvas c(48, 160);
        // At scale 1 the coordinates in these pieces are canvas pixels. This bone's knobs reach
        // 20.3 from its axis at x 24, which just fits the width of 48; a larger radius would need
        // a wider canvas.
        Painter p{c, 1.0f, vec4(1.0f)};
        p.Bone({24, 18}, {24, 142}, 14);
        sheet.Add("bone", c);
    }
    {
        SpriteCanvas c(128, 128);
        Painter p{c, 1.0f, vec4(1.0f)};
        c.Draw([](vec2 q) { return Sdf::Circle(q, {64, 72}, 50); }, vec4(1.0f));
        c.Draw([](vec2 q) { return Sdf::RoundBox(q, {64, 26}, {30, 22}, 10); }, vec4(1.0f));
        p.Hole({45, 72}, 13);
        p.Hole({83, 72}, 13);
        p.Hole({64, 46}, 6);
        // Four small holes at x 46, 58, 70 and 82 near the lower edge of the jaw, which spans y 4
        // to 48.
        for (int i = 0; i < 4; ++i) p.Hole({46.0f + 12.0f * static_cast<float>(i), 14}, 3);
        sheet.Add("skull", c);
    }
    {
        SpriteCanvas c(128, 128);
        Painter p{c, 1.0f, vec4(1.0f)};
        p.Stroke({64, 118}, {64, 10}, 7);
        for (int i = 0; i < 4; ++i) {
            // The same rib pattern as in the HUD figure with its own spacing: the bars go from x
            // 10 to 118 at y 90 down to x 25 to 103 at y 15.
            float y = 100.0f - 25.0f * static_cast<float>(i);
            float w = 54.0f - 5.0f * static_cast<float>(i);
            p.Stroke({64 - w, y - 10}, {64 + w, y - 10}, 6);
            p.Stroke({64 - w, y - 10}, {64 - w * 0.5f, y + 4}, 5.5f);
            p.Stroke({64 + w, y - 10}, {64 + w * 0.5f, y + 4}, 5.5f);
        }
        sheet.Add("ribcage", c);
    }
    {
        SpriteCanvas c(128, 72);
        Painter p{c, 1.0f, vec4(1.0f)};
        // Discs of radius 30 centred at x 34 and 94 meet at 64, and the box then fills in below.
        // The holes come last because they cut through both.
        for (float s : {-1.0f, 1.0f})
            c.Draw([s](vec2 q) { return Sdf::Circle(q, {64 + s * 30, 40}, 30); }, vec4(1.0f));
        c.Draw([](vec2 q) { return Sdf::RoundBox(q, {64, 20}, {40, 16}, 10); }, vec4(1.0f));
        p.Hole({40, 36}, 11);
        p.Hole({88, 36}, 11);
        sheet.Add("pelvis", c);
    }
}

}  // namespace

namespace GameSpriteFigures {

// Returns the functions without running them; nothing is painted until each is called with a
// sheet.
std::vector<eng::SpritePainter> Painters() { return {Silhouettes, Pieces}; }

}  // namespace GameSpriteFigures
