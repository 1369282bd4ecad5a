#pragma once
// A convex mesh: the hull of `points` (the object's local space, scaled by its transform). Shapes
// without a primitive of their own, such as cylinders and wedges, collide through it.
#include "engine/physics/Collider.h"

#include <memory>
#include <vector>

namespace eng {

class MeshCollider : public Collider {
public:
    std::shared_ptr<const std::vector<glm::vec3>> points;

    ColliderShape Shape() const override;

    // Unit shapes, shared: a cylinder of diameter 1 and height 1 standing along y, and a wedge in
    // the unit box whose top rises from the bottom of its -z face to the top of its +z face.
    static std::shared_ptr<const std::vector<glm::vec3>> CylinderPoints();
    static std::shared_ptr<const std::vector<glm::vec3>> RampPoints();
    // The unit cylinder lying along z, as a saw blade faces.
    static std::shared_ptr<const std::vector<glm::vec3>> DiscPoints();
};

}  // namespace eng
