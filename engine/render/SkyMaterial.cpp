/*
 * Copies a sky's colours, key light and fog between SkyMaterial and RenderSettings, field by field
 * in both directions.
 */
#include "engine/render/SkyMaterial.h"

namespace eng {

SkyMaterial SkyMaterial::Default() {
    // Reading a default-constructed RenderSettings keeps one source for the built-in values; a
    // field added to the sky needs a line here and in ApplyTo.
    const RenderSettings look;
    SkyMaterial sky;
    sky.name = "default";
    sky.top = look.skyColor;
    sky.horizon = look.horizonColor;
    sky.ground = look.groundColor;
    sky.ambient = look.ambientSky;
    sky.lightColor = look.lightColor;
    sky.lightDirection = look.lightDirection;
    sky.fogColor = look.fogColor;
    sky.fogStart = look.fogStart;
    sky.fogEnd = look.fogEnd;
    return sky;
}

void SkyMaterial::ApplyTo(RenderSettings& settings) const {
    settings.skyColor = top;
    settings.horizonColor = horizon;
    settings.groundColor = ground;
    settings.ambientSky = ambient;
    settings.lightColor = lightColor;
    settings.lightDirection = lightDirection;
    settings.fogColor = fogColor;
    settings.fogStart = fogStart;
    settings.fogEnd = fogEnd;
}

}  // namespace eng
