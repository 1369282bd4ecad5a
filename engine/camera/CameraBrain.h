#pragma once
// The camera director, on the object that carries the eng::Camera: every update it makes the best
// virtual camera live (highest priority among the active ones, ties to the most recently activated),
// blends from where the camera stood to a newly live one, and writes the pose to its own transform
// and the camera's field of view. After every frame's updates its clearance, if given masks, keeps
// the camera out of solids between it and what the live camera films.
#include "engine/camera/CameraClearance.h"
#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace eng {

class VirtualCamera;

class CameraBrain : public Component {
public:
    enum class UpdateMethod { LateUpdate, FixedUpdate };

    // FixedUpdate suits targets moved by physics: the camera then moves in step with them.
    UpdateMethod updateMethod = UpdateMethod::LateUpdate;
    // Seconds of ease-in-out from the old pose to a newly live camera; 0 cuts.
    float defaultBlend = 0.6f;
    // Off until given masks.
    CameraClearance clearance;

    // Updates on the fixed step when updateMethod is FixedUpdate.
    void OnFixedUpdate() override;
    // Updates after every per-frame update when updateMethod is LateUpdate; then, either way, clears
    // the pose of solids with the targets where this frame's physics left them.
    void OnLateUpdate() override;

    VirtualCamera* ActiveVirtualCamera() const { return _live.Get(); }
    bool IsBlending() const { return _blending; }

private:
    void Step(float deltaTime);
    VirtualCamera* PickLive();
    void GoLive(VirtualCamera* camera);
    CameraPose OutputPose() const;
    void Write(const CameraPose& pose);
    void Clear(float deltaTime);

    Ref<VirtualCamera> _live;
    std::vector<VirtualCamera*> _candidates;  // kept so a steady update does not allocate
    CameraPose _wanted;                       // the pose the last update asked for, before clearing
    CameraPose _blendFrom;
    float _blendElapsed = 0.0f;
    float _blendDuration = 0.0f;
    bool _blending = false;
    bool _posed = false;  // a pose was written: later changes of camera blend, the first one cuts
};

}  // namespace eng
