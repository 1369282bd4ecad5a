#pragma once
// Holds the cameras that film a round (the director, the main, X-ray and bonus-level virtual cameras,
// the X-ray window camera) and zooms the X-ray camera in on a breaking bone.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/TweenOf.h"
#include "game/flow/Singleton.h"

namespace eng {
class Camera;
class CameraBrain;
class VirtualCamera;
}  // namespace eng

class CameraXRayUI;

class CameraManager : public Singleton<CameraManager> {
public:
    // Lives in the gameplay scene and goes with it every round.
    CameraManager() { m_IsNeedDestroy = true; }

    // Authored.
    eng::Ref<eng::CameraBrain> _brain;
    eng::Ref<eng::VirtualCamera> _mainCam;
    eng::Ref<eng::VirtualCamera> _xRayCam;
    eng::Ref<CameraXRayUI> _cameraXRay;
    eng::Ref<eng::VirtualCamera> _camLevelBonus;
    eng::Ref<eng::Camera> _mainNormalCam;
    float damping = 2.0f;

    // The X-ray camera's follow target at start, if it had one.
    eng::Ref<eng::Transform> InitialXRayTarget;

    eng::CameraBrain* Brain() const { return _brain.Get(); }
    eng::VirtualCamera* MainCam() const { return _mainCam.Get(); }
    eng::VirtualCamera* XRayCam() const { return _xRayCam.Get(); }
    CameraXRayUI* CameraXRay() const { return _cameraXRay.Get(); }
    eng::VirtualCamera* CamLevelBonus() const { return _camLevelBonus.Get(); }

    // Gives the X-ray camera's follow and aim parts the authored damping.
    void OnStart() override;

    // Tweens the camera's follow-offset depth to `factor` times the depth it had before the first zoom.
    void ZoomCamByFactor(eng::VirtualCamera* camera, float factor, float duration);
    // Puts the follow-offset depth back to that default at once; a running zoom goes on.
    void ResetZoomCam(eng::VirtualCamera* camera);

private:
    float _defaultZoomZ = 0.0f;
    eng::TweenOf<glm::vec3> _zoomTween;
};
