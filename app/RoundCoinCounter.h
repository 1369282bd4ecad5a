#pragma once
// The HUD's coin counter: the coins the fall has paid so far, bouncing when they grow.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace eng {
class Text;
class Transform;
}  // namespace eng

class RoundCoinCounter : public eng::Component {
public:
    eng::Ref<eng::Text> label;
    eng::Ref<eng::Transform> coin;

    void OnLateUpdate() override;

private:
    int32_t _shown = -1;
};
