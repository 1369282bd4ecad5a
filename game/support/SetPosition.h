#pragma once
// Places its object at a fixed point of the screen, in pixels, when it first runs.
#include "engine/core/Component.h"

class SetPosition : public eng::Component {
public:
    // Moves to (width / 1.9, height x 0.78, 0) and logs the position.
    void OnStart() override;
};
