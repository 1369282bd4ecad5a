/*
 * Builds a sphere's collision shape from its radius and its transform's scale.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace eng {

ColliderShape SphereCollider::Shape() const {
    glm::vec3 s = GetTransform().LossyScale();
    ColliderShape shape;
    shape.type = ColliderShapeType::Sphere;
    // Absolute values keep mirrored scales positive: radius 0.5 at scale (1, -3, 2) gives 1.5.
    shape.radius = std::abs(radius) * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    return shape;
}

}  // namespace eng
