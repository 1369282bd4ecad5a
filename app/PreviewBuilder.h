#pragma once
// The skin preview character of the gameplay scene, standing apart from the level with its own
// camera, which the shop and the best-deal offer show as the "preview" render texture.
#include "game/flow/GameTypes.h"

namespace eng {
class Scene;
}
class PlayerPreview;

class PreviewBuilder {
public:
    static constexpr const char* kTexture = "preview";

    static PlayerPreview* Build(eng::Scene& scene, TypeSkin worn);
};
