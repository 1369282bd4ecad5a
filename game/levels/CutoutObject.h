#pragma once
// Cuts a see-through hole around the character into every wall between the camera and it, by
// feeding the walls' cutout materials the character's place on the screen.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"

#include "game/levels/LayerMask.h"

#include <glm/vec2.hpp>
#include <vector>

namespace eng {
class Camera;
}

class CutoutObject : public eng::Component {
public:
    static constexpr float kCutoutSize = 0.1f;
    static constexpr float kFalloffSize = 0.05f;

    // Authored.
    eng::Ref<eng::Transform> targetObject;
    LayerMask wallMask;

    // Finds the camera on its own object.
    void OnCreate() override;
    // Writes "_CutoutPos", "_CutoutSize" and "_FalloffSize" into every wall hit this frame. The
    // position is the character's viewport point with y divided by the screen's aspect (width over
    // height); the shader divides its fragment's viewport y the same way, so the hole stays round.
    // After the updates, so it sees where the camera director (before it) put the camera.
    void OnLateUpdate() override;

    eng::Camera* MainCamera() const { return mainCamera.Get(); }
    // Where a hole round `world` is centred in the cut-out materials' terms.
    static glm::vec2 HoleCentre(const eng::Camera& camera, const glm::vec3& world);

private:
    eng::Ref<eng::Camera> mainCamera;
    std::vector<eng::RaycastHit> _hits;  // reused every frame
};
