#pragma once
// A camera's own sky: while the camera it sits beside is the main camera, frames are drawn under
// this material instead of the scene's sky (RenderSettings::ForFrame).
#include "engine/core/Component.h"
#include "engine/render/SkyMaterial.h"

#include <memory>

namespace eng {

class Skybox : public Component {
public:
    std::shared_ptr<const SkyMaterial> material;  // none: the scene's sky shows
};

}  // namespace eng
