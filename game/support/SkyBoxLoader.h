#pragma once
// Sets the scene's sky when its object first runs: one of its sky materials, chosen uniformly.
#include "engine/core/Component.h"
#include "engine/render/SkyMaterial.h"

#include <memory>
#include <vector>

class SkyBoxLoader : public eng::Component {
public:
    std::vector<std::shared_ptr<const eng::SkyMaterial>> skyboxOptions;

    // Before the first frame: with at least one material, makes a chosen one the scene's sky (its
    // ambient, key light and fog with it) and logs its name; with none, logs the warning
    // "No skybox materials assigned!".
    void OnStart() override;
};
