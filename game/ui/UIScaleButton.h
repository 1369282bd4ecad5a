#pragma once
// An endless gentle pulse on a button, to draw the eye.
#include "engine/core/Component.h"
#include "engine/routine/Ease.h"

#include <glm/vec3.hpp>

class UIScaleButton : public eng::Component {
public:
    // Authored.
    glm::vec3 _valueScale{1.05f};
    float _time = 1.0f;
    eng::Ease _ease = eng::Ease::Linear;

    // Starts the pulse from the current scale.
    void OnStart() override;
    // Stops every tween of its transform.
    void OnDisable() override;
};
