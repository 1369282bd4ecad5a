/*
 * Picks one sky through ChooseSky and applies it to the render settings, leaving early when there
 * is none to apply.
 */
#include "game/support/SkyBoxLoader.h"

#include "engine/render/RenderSettings.h"
#include "game/support/Log.h"
#include "game/support/SkyChoice.h"

void SkyBoxLoader::OnStart() {
    if (skyboxOptions.empty()) {
        // The literal false is a condition that fails, so the warning is written whenever the
        // level allows warnings.
        Log::Warning(false, "No skybox materials assigned!");
        return;
    }
    const std::shared_ptr<const eng::SkyMaterial>& sky =
        skyboxOptions[ChooseSky(Owner(), skyboxOptions.size())];
    // A chosen entry may be null; the scene then keeps its sky and nothing is logged.
    if (!sky) return;
    eng::RenderSettings::SetSkybox(sky);
    Log::Info("Skybox: " + sky->name);
}
