/*
 * Gives each known palette material its surface pattern, scale, second colour, variation and
 * gloss. Of looks the name up in a fixed table and Apply writes the result into a material. No
 * state is kept between calls, so changing how a material looks means editing its row.
 */
#include "game/levels/SurfaceLook.h"

namespace {

using eng::SurfacePattern;

// One row of the table. The rows are filled by position, so reordering or inserting fields here
// means changing every row to match.
struct Entry {
    const char* name;
    SurfacePattern pattern;
    // Set for "oil" alone; the other rows leave it false.
    bool objectSpace;
    float scale;
    glm::vec4 second;
    float variation;
    float gloss;
};

// clang-format off
const Entry kLooks[] = {
    {"concrete", SurfacePattern::Tiles,       false, 0.5f, {0.50f, 0.50f, 0.49f, 1}, 0.06f, 0.0f},
    {"asphalt",  SurfacePattern::Speckle,     false, 1.5f, {0.17f, 0.17f, 0.19f, 1}, 0.04f, 0.0f},
    {"steel",    SurfacePattern::None,        false, 1.0f, {0, 0, 0, 0},             0.04f, 0.6f},
    {"rust",     SurfacePattern::Speckle,     false, 0.8f, {0.36f, 0.18f, 0.10f, 1}, 0.08f, 0.1f},
    {"wood",     SurfacePattern::Planks,      false, 1.0f, {0.30f, 0.20f, 0.12f, 1}, 0.10f, 0.0f},
    {"brick",    SurfacePattern::Bricks,      false, 1.0f, {0.78f, 0.74f, 0.68f, 1}, 0.06f, 0.0f},
    {"rock",     SurfacePattern::Speckle,     false, 0.5f, {0.37f, 0.35f, 0.33f, 1}, 0.08f, 0.0f},
    {"grass",    SurfacePattern::Speckle,     false, 1.2f, {0.27f, 0.50f, 0.20f, 1}, 0.08f, 0.0f},
    {"sand",     SurfacePattern::Speckle,     false, 2.0f, {0.78f, 0.68f, 0.46f, 1}, 0.05f, 0.0f},
    {"snow",     SurfacePattern::Speckle,     false, 0.6f, {0.84f, 0.89f, 0.97f, 1}, 0.03f, 0.2f},
    {"glass",    SurfacePattern::Panes,       false, 0.5f, {0.24f, 0.34f, 0.40f, 1}, 0.0f,  0.8f},
    {"hazard",   SurfacePattern::Stripes,     false, 1.0f, {0.14f, 0.13f, 0.12f, 1}, 0.0f,  0.0f},
    {"cushion",  SurfacePattern::Checker,     false, 1.5f, {0.98f, 0.62f, 0.74f, 1}, 0.04f, 0.15f},
    {"oil",      SurfacePattern::WarningBand, true,  1.0f, {0.96f, 0.76f, 0.10f, 1}, 0.0f,  0.35f},
    {"red",      SurfacePattern::Tiles,       false, 1.0f, {0, 0, 0, 0},             0.06f, 0.0f},
    {"blue",     SurfacePattern::Tiles,       false, 1.0f, {0, 0, 0, 0},             0.06f, 0.0f},
    {"green",    SurfacePattern::Tiles,       false, 1.0f, {0, 0, 0, 0},             0.06f, 0.0f},
    {"white",    SurfacePattern::Tiles,       false, 1.0f, {0.80f, 0.80f, 0.82f, 1}, 0.04f, 0.0f},
    {"dark",     SurfacePattern::Tiles,       false, 1.0f, {0.10f, 0.10f, 0.12f, 1}, 0.04f, 0.0f},
    {"skin",     SurfacePattern::None,        false, 1.0f, {0, 0, 0, 0},             0.0f,  0.1f},
    // The see-through fronts of a fall: falling water and a wire fence.
    {"spray",    SurfacePattern::Stripes,     false, 0.4f, {0.62f, 0.80f, 0.96f, 1}, 0.05f, 0.7f},
    {"mesh",     SurfacePattern::Panes,       false, 2.0f, {0.20f, 0.22f, 0.26f, 1}, 0.0f,  0.3f},
    // The harbour and the mountain: corrugated boxes, hawsers, sheet ice and striped canvas.
    {"container", SurfacePattern::Stripes,    false, 3.0f, {0.52f, 0.16f, 0.12f, 1}, 0.08f, 0.2f},
    {"rope",     SurfacePattern::Stripes,     false, 4.0f, {0.56f, 0.44f, 0.28f, 1}, 0.05f, 0.0f},
    {"ice",      SurfacePattern::Panes,       false, 0.3f, {0.56f, 0.74f, 0.88f, 1}, 0.0f,  0.9f},
    {"canvas",   SurfacePattern::Stripes,     false, 1.0f, {0.86f, 0.22f, 0.20f, 1}, 0.02f, 0.0f},
};
// clang-format on

}  // namespace

// A name without a row is not an error: it gets the default settings with a variation of 0.06.
// That includes the empty name a solid has when its colour was given as numbers.
eng::SurfaceLookSettings SurfaceLook::Of(const std::string& paletteMaterial) {
    eng::SurfaceLookSettings look;
    look.variation = 0.06f;
    for (const Entry& e : kLooks) {
        // Compares the text exactly, including case. The search stops at the first match, so a
        // second row with the same name would have no effect.
        if (paletteMaterial != e.name) continue;
        look.pattern = e.pattern;
        look.objectSpace = e.objectSpace;
        look.scale = e.scale;
        look.second = e.second;
        // Replaces the 0.06 set above even when the row says 0, so "glass" ends with no variation.
        // A field added to Entry needs its own copy line in this block.
        look.variation = e.variation;
        look.gloss = e.gloss;
        break;
    }
    return look;
}

// Applies a look in every case: for a name missing from the table, the default look from Of goes
// to the material.
void SurfaceLook::Apply(const std::string& paletteMaterial, eng::Material& material) {
    Of(paletteMaterial).ApplyTo(material);
}
