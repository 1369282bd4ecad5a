#pragma once
// A virtual camera: a pose the camera brain can take, optionally following a target at an offset and
// aiming at another, each with damping. It never moves by itself: the brain asks the live one for its
// pose once per brain update, with the brain's frame time.
#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace eng {

class World;

// Follow part: stand at the follow target plus an offset in world space. Dampings are seconds per
// world axis; 0 is rigid.
struct CameraFollowSettings {
    glm::vec3 followOffset{0.0f, 0.0f, -10.0f};
    float xDamping = 0.0f;
    float yDamping = 0.0f;
    float zDamping = 0.0f;
};

// Aim part: turn toward the look-at target. Dampings are seconds for yaw and pitch; 0 is rigid.
struct CameraAimSettings {
    float horizontalDamping = 0.0f;
    float verticalDamping = 0.0f;
};

class VirtualCamera : public Component {
public:
    int priority = 0;
    float fieldOfView = 60.0f;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    // Without a follow part the camera stands where its transform is; without an aim part it keeps
    // its transform's rotation.
    std::optional<CameraFollowSettings> followSettings;
    std::optional<CameraAimSettings> aimSettings;

    ~VirtualCamera() override;

    void OnCreate() override;
    // Stamps the activation order (ties between priorities go to the latest) and snaps next time.
    void OnEnable() override;
    void OnDisable() override;

    // Moves its transform toward where the follow and aim parts want it over `deltaTime` and returns
    // the pose. Called by the brain only.
    CameraPose UpdatePose(float deltaTime);
    // The next UpdatePose places the camera without damping (it has just gone live).
    void SnapNextUpdate() { _snap = true; }
    // The pose its transform holds now.
    CameraPose CurrentPose() const;

    uint64_t ActivationOrder() const { return _activationOrder; }
    // Enabled virtual cameras on active objects of `world`, in no particular order.
    static void CollectLive(const World& world, std::vector<VirtualCamera*>& out);

private:
    void UpdatePosition(float deltaTime);
    void UpdateAim(float deltaTime);
    void Unregister();

    inline static std::vector<VirtualCamera*> s_enabled;
    inline static uint64_t s_activations = 0;

    uint64_t _activationOrder = 0;
    bool _snap = true;
};

}  // namespace eng
