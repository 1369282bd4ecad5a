#pragma once
// The level caption of the home screen: "LEVEL 1" on the first level.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

class UILevelBoard : public eng::Component {
public:
    // Authored.
    eng::Ref<eng::Text> _tmp;

    void OnStart() override;
};
