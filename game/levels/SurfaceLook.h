#pragma once
// How each palette material of the level files looks up close: the surface pattern the lit shader
// draws on it (bricks on brick, boards on wood, stripes on hazard markings, a warning band round an
// oil tank), its second colour and how much copies of it vary, so plain boxes read as built things
// at a glance. Level files name only the material; this adds nothing to them.
#include "engine/render/Material.h"
#include "engine/render/SurfacePattern.h"

#include <string>

class SurfaceLook {
public:
    // The look of a palette material; an empty or unknown name (a colour given as numbers) gets no
    // pattern, only the slight variation.
    static eng::SurfaceLookSettings Of(const std::string& paletteMaterial);
    // Writes that look into a material.
    static void Apply(const std::string& paletteMaterial, eng::Material& material);
};
