#pragma once
// Gives the sky component beside it (a camera's own sky) one of its materials, chosen uniformly,
// when its object first runs.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Skybox.h"

#include <memory>
#include <vector>

class RandomSkyboxAtStart : public eng::Component {
public:
    std::vector<std::shared_ptr<const eng::SkyMaterial>> _materials;

    // When added: finds the Skybox on its own object.
    void OnCreate() override;
    // Before the first frame: a chosen material for that Skybox; an empty list leaves it unchanged.
    void OnStart() override;

private:
    eng::Ref<eng::Skybox> _skybox;
};
