#pragma once
// A sphere; under non-uniform scale it takes the largest axis, as a sphere cannot stretch.
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    ColliderShape Shape() const override;
};

}  // namespace eng
