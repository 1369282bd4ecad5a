#pragma once
// The bonus runner: a ragdoll that moves forward by itself, climbs to a cruising height and is
// steered sideways by dragging; its trigger volume meets the doors and the finish.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class RagdollControl;

class PlayerBonusLevel : public eng::Component {
public:
    // Authored.
    float _speedMoveVer = 12.0f;
    float _speedMoveHor = 0.9f;
    float _speedMoveUp = 6.0f;
    float _thresoldMoveUp = 7.5f;
    glm::vec2 _clampX{-5.0f, 5.0f};
    eng::Ref<RagdollControl> _ragdollControl;

    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnTriggerEnter(eng::Collider& other) override;

    void Active();
    void EndGame();

    bool IsActive() const { return _isActive; }

private:
    bool _isActive = false;
    glm::vec3 _pointTouchOld{0.0f};
    glm::vec3 _deltaTouch{0.0f};
};
