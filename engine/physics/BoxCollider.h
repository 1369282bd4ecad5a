#pragma once
// An axis-aligned box in the object's local space.
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

    ColliderShape Shape() const override;
};

}  // namespace eng
