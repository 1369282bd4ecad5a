#pragma once
// Whether the picture shows a point of the character: the level's solids and props between the
// camera and it, as drawn this frame. A prop the view keeper switched off has no collider and is not
// drawn; a wall whose cut-out hole is open over the point is not drawn there; a camera inside a
// solid sees none of the level. The fall's "hidden" figure counts the frames this finds a blocker.
#include "engine/physics/RaycastHit.h"
#include "game/levels/LayerMask.h"
#include "game/levels/Layers.h"

#include <glm/vec3.hpp>
#include <vector>

namespace eng {
class Camera;
class Collider;
}  // namespace eng

class CameraSight {
public:
    explicit CameraSight(LayerMask layers = LayerMask{Layers::LevelSolids()});

    // The solid that hides `point` from `camera` now, or null when the point is in sight.
    const eng::Collider* Blocker(const eng::Camera& camera, const glm::vec3& point);

private:
    // The collider's renderer has its cut-out hole open over the point's place on the screen.
    static bool CutOpenAt(const eng::Collider& collider, const eng::Camera& camera, const glm::vec3& point);

    LayerMask _layers;
    std::vector<eng::RaycastHit> _toPoint, _toCamera;  // reused every frame
};
