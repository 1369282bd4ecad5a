#pragma once
// Dresses a humanoid model in any skin through the rig builder's looks: the skin the model was built
// in becomes its first renderer set, and another skin's set is taken from a stand-in rig built in
// that look (never woken), whose meshes and props move onto the model's matching bones.
#include "game/flow/GameTypes.h"

namespace eng {
class SceneObject;
}
class SkinDict;
class SkinRenderer;

class SkinWardrobe {
public:
    // Adds a SkinDict to the rig's "Model" object, holding the skin it was built in.
    static SkinDict* Fit(eng::SceneObject& model, TypeSkin builtIn, bool isNpcSkin = false);
    // The renderer set of `skin` made on `model`, hidden.
    static SkinRenderer* Dress(eng::SceneObject& model, TypeSkin skin);
};
