/*
 * Halves the scaled box size; the absolute value keeps mirrored objects positive: size 2, scale -3
 * gives 3.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

#include <glm/common.hpp>

namespace eng {

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.type = ColliderShapeType::Box;
    shape.halfExtents = glm::abs(size * GetTransform().LossyScale()) * 0.5f;
    return shape;
}

}  // namespace eng
