/*
 * Builds the capsule from the object's absolute scale, its radius taking the larger scale across
 * the axis.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace eng {

ColliderShape CapsuleCollider::Shape() const {
    glm::vec3 s = glm::abs(GetTransform().LossyScale());
    int axis = std::clamp(direction, 0, 2);
    float across = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, s[i]);
    ColliderShape shape;
    shape.type = ColliderShapeType::Capsule;
    shape.direction = axis;
    shape.radius = std::abs(radius) * across;
    // With direction 1, radius 0.5, height 2 and scale (3, 1, 1), the radius is 1.5 and the height
    // rises to 3.
    shape.height = std::max(std::abs(height) * s[axis], 2.0f * shape.radius);
    return shape;
}

}  // namespace eng
