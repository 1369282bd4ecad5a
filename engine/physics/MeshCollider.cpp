/*
 * Describes a convex hull collider to the physics world and supplies shared point sets for common
 * unit shapes.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Transform.h"

#include <cmath>
#include <glm/common.hpp>

namespace eng {

ColliderShape MeshCollider::Shape() const {
    ColliderShape shape;
    shape.type = ColliderShapeType::ConvexHull;
    shape.points = points;
    // A mirrored object has a negative scale; only its size counts here, so (-2, 1, 1) widens the
    // hull just as (2, 1, 1) does.
    shape.scale = glm::abs(GetTransform().LossyScale());
    return shape;
}

std::shared_ptr<const std::vector<glm::vec3>> MeshCollider::CylinderPoints() {
    // Built on the first call and then shared, so colliders using this shape hold the same list.
    static const auto points = [] {
        constexpr int kSegments = 16;
        auto list = std::make_shared<std::vector<glm::vec3>>();
        for (int i = 0; i < kSegments; ++i) {
            // Sixteen steps round the circle, each giving a bottom and a top point, 32 in all; i =
            // 4 is a quarter turn and gives (0, -0.5, 0.5) and (0, 0.5, 0.5).
            float a = 6.2831853f * static_cast<float>(i) / kSegments;
            list->push_back({0.5f * std::cos(a), -0.5f, 0.5f * std::sin(a)});
            list->push_back({0.5f * std::cos(a), 0.5f, 0.5f * std::sin(a)});
        }
        return std::shared_ptr<const std::vector<glm::vec3>>(std::move(list));
    }();
    return points;
}

std::shared_ptr<const std::vector<glm::vec3>> MeshCollider::DiscPoints() {
    static const auto points = [] {
        auto list = std::make_shared<std::vector<glm::vec3>>();
        // Swapping y and z lays the cylinder down: (0.5, -0.5, 0) becomes (0.5, 0, -0.5).
        for (const glm::vec3& p : *CylinderPoints()) list->push_back({p.x, p.z, p.y});
        return std::shared_ptr<const std::vector<glm::vec3>>(std::move(list));
    }();
    return points;
}

std::shared_ptr<const std::vector<glm::vec3>> MeshCollider::RampPoints() {
    static const auto points =
        std::make_shared<const std::vector<glm::vec3>>(std::vector<glm::vec3>{{-0.5f, -0.5f, -0.5f},
                                                                              {0.5f, -0.5f, -0.5f},
                                                                              {-0.5f, -0.5f, 0.5f},
                                                                              {0.5f, -0.5f, 0.5f},
                                                                              {-0.5f, 0.5f, 0.5f},
                                                                              {0.5f, 0.5f, 0.5f}});
    return points;
}

}  // namespace eng
