#pragma once
// A capsule along one local axis: `height` is end to end, caps included, and never below 2 × radius.
#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 = X, 1 = Y, 2 = Z

    ColliderShape Shape() const override;
};

}  // namespace eng
