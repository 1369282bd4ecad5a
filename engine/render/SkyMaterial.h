#pragma once
// A sky material: a gradient sky (the colour at the zenith, at the horizon, and the ground's bounce)
// with the scene lighting that goes with it (ambient from above, the key light) and the distance
// fog. A plain value, shared as shared_ptr<const SkyMaterial>; content files describe them by name.
#include "engine/render/RenderSettings.h"

#include <glm/vec3.hpp>

#include <string>

namespace eng {

struct SkyMaterial {
    std::string name;
    glm::vec3 top{0.0f};             // the sky at the zenith
    glm::vec3 horizon{0.0f};         // the sky at the horizon
    glm::vec3 ground{0.0f};          // the ambient bounce from below
    glm::vec3 ambient{0.0f};         // the ambient light from above
    glm::vec3 lightColor{0.0f};      // the key light
    glm::vec3 lightDirection{0.0f};  // from the light toward the scene
    glm::vec3 fogColor{0.0f};
    float fogStart = 0.0f;  // metres from the camera
    float fogEnd = 0.0f;

    // The built-in look, the one RenderSettings starts with, named "default".
    static SkyMaterial Default();
    // Sets the sky, ambient, key light and fog of `settings` to this sky's; the letterbox stays.
    void ApplyTo(RenderSettings& settings) const;
};

}  // namespace eng
