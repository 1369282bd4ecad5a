#pragma once
// The cheap procedural patterns the lit shader draws on a surface, and the material properties
// that choose them:
//   "_Pattern"      float, a SurfacePattern value (0 none)
//   "_PatternSpace" float, 0 world space (architecture: bricks keep their size on every wall),
//                   1 object space (characters and props: the pattern moves with the object)
//   "_PatternScale" float, repeats per metre (world) or per unit of the mesh (object), default 1
//   "_SecondColor"  colour of the pattern's other part (mortar, stripes, dots), default 70 % of
//                   "_BaseColor"
//   "_Variation"    float, the largest share by which copies of the material differ in brightness
//   "_Rim"          float, strength of the thin rim light (default 0.12; characters more)
//   "_Gloss"        float, strength of the key light's highlight (default 0)
#include "engine/render/Material.h"

#include <glm/vec4.hpp>

namespace eng {

enum class SurfacePattern {
    None = 0,
    Stripes = 1,  // diagonal bands, as on hazard markings
    Bricks = 2,   // running bond with mortar lines
    Tiles = 3,    // square tiles or panels with thin seams
    Checker = 4,
    Planks = 5,       // boards with gaps and grain
    Speckle = 6,      // stone, grass, sand: two scales of noise
    WarningBand = 7,  // one band of stripes round the object (object space)
    Panes = 8,        // window panes: opaque frames round see-through glass
    Bands = 9,        // horizontal bands along the object
    Dots = 10,
    Halves = 11,  // the object's left and right halves
    Camouflage = 12,
    Web = 13,
};

struct SurfaceLookSettings {
    SurfacePattern pattern = SurfacePattern::None;
    bool objectSpace = false;
    float scale = 1.0f;
    glm::vec4 second{0.0f};  // alpha 0: the default, a darker base colour
    float variation = 0.0f;
    float rim = -1.0f;  // below 0: the default
    float gloss = 0.0f;

    // Writes the settings into the material's properties.
    void ApplyTo(Material& material) const {
        material.SetFloat("_Pattern", static_cast<float>(pattern));
        material.SetFloat("_PatternSpace", objectSpace ? 1.0f : 0.0f);
        material.SetFloat("_PatternScale", scale);
        if (second.w > 0.0f) material.SetColor("_SecondColor", second);
        material.SetFloat("_Variation", variation);
        if (rim >= 0.0f) material.SetFloat("_Rim", rim);
        if (gloss > 0.0f) material.SetFloat("_Gloss", gloss);
    }
};

}  // namespace eng
