#pragma once
// One skin's meshes and props on a character model, switched on and off together.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace eng {
class SceneObject;
}

class SkinRenderer : public eng::Component {
public:
    // Authored: the objects that make up the skin.
    std::vector<eng::Ref<eng::SceneObject>> _renders;

    void Show();
    void Hide();
    bool IsShown() const;
};
