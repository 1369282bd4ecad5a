#pragma once
// Keeps its object's height distance to a target, measured a moment after it is switched on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <glm/vec3.hpp>

class FollowTransformY : public eng::Component {
public:
    // Seconds after enabling before the distance is measured, so the target can settle first.
    static constexpr float kMeasureDelay = 0.1f;

    // Authored.
    eng::Ref<eng::Transform> _target;

    // Measures the distance to the target kMeasureDelay later and starts keeping it.
    void OnEnable() override;
    // Stops keeping it.
    void OnDisable() override;
    // Moves to the target's height minus the measured distance, after every per-frame update.
    void OnLateUpdate() override;

    bool IsActive() const { return _isActive; }
    const glm::vec3& Offset() const { return _offset; }

private:
    glm::vec3 _offset{0.0f};
    bool _isActive = false;
};
