#pragma once
// Eases its object toward a target's x and y every frame, pulling its depth toward 0.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class FollowObject : public eng::Component {
public:
    // Authored.
    eng::Ref<eng::Transform> _target;
    float _valueLerp = 0.0f;  // share of the way covered per frame, not per second

    // Moves after every per-frame update.
    void OnLateUpdate() override;

    // Kept for authored events; changes nothing.
    void SetTargert(eng::Transform* target);
};
