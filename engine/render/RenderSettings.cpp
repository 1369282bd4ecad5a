/*
 * Hands out the current runtime's shared look and derives a per-frame copy from it, so a camera's
 * own sky changes the frame but not the scene.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SkyMaterial.h"
#include "engine/render/Skybox.h"

#include <utility>

namespace eng {

RenderSettings& RenderSettings::Scene() {
    if (Runtime* runtime = Runtime::Current()) return runtime->GetRenderSettings();
    // Shared by every call made without a runtime, so changes to it persist.
    static RenderSettings none;
    return none;
}

void RenderSettings::SetSkybox(std::shared_ptr<const SkyMaterial> sky) {
    if (!sky) return;
    RenderSettings& scene = Scene();
    // Must precede the move, which leaves `sky` empty.
    sky->ApplyTo(scene);
    scene.skybox = std::move(sky);
}

RenderSettings RenderSettings::ForFrame() {
    RenderSettings look = Scene();
    Camera* camera = Camera::Main();
    Skybox* own = camera ? camera->Owner().GetComponent<Skybox>() : nullptr;
    if (own && own->Enabled() && own->material) {
        own->material->ApplyTo(look);
        look.skybox = own->material;
    }
    return look;
}

}  // namespace eng
