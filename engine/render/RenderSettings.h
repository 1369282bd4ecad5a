#pragma once
// The look of the lit scene: sky, key light, ambient and fog. Colours are linear 0..1.
#include <glm/vec3.hpp>

#include <memory>

namespace eng {

struct SkyMaterial;

struct RenderSettings {
    glm::vec3 skyColor{0.45f, 0.68f, 0.92f};      // clear colour at the zenith
    glm::vec3 horizonColor{0.78f, 0.87f, 0.95f};  // sky near the horizon
    glm::vec3 groundColor{0.55f, 0.45f, 0.36f};   // the ambient bounce from below
    glm::vec3 ambientSky{0.50f, 0.58f, 0.70f};    // the ambient light from above
    glm::vec3 lightColor{1.00f, 0.92f, 0.80f};    // warm key light
    // From the light toward the scene: high (about 50 degrees up) and to the side.
    glm::vec3 lightDirection{-0.60f, -0.77f, 0.22f};
    glm::vec3 fogColor{0.78f, 0.87f, 0.95f};  // what far geometry fades into: the horizon's colour
    float fogStart = 40.0f;                   // metres from the camera where fog begins
    float fogEnd = 220.0f;                    // metres where only fog is left
    glm::vec3 letterboxColor{0.08f, 0.08f, 0.10f};
    // The sky material the fields above were last set from; none for the built-in look.
    std::shared_ptr<const SkyMaterial> skybox;

    // The scene's look in the current runtime (a default look when there is none): the level's sky
    // sets it (SetSkybox), the renderer reads it.
    static RenderSettings& Scene();
    // Makes `sky` the scene's sky and sets the ambient, key light and fog from it; null leaves the
    // scene as it is.
    static void SetSkybox(std::shared_ptr<const SkyMaterial> sky);
    // The look a frame is drawn with: the scene's, under the main camera's own sky when it has an
    // enabled Skybox component with a material.
    static RenderSettings ForFrame();
};

}  // namespace eng
