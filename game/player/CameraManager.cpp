/*
 * Gives the X-ray camera its damping at start and zooms a camera by tweening the z of its follow
 * offset. The first zoom records the depth it finds; later zooms scale that depth, and
 * ResetZoomCam restores it. The recorded depth and the tween are single members shared by
 * whichever cameras are passed in, so a new zoom ends the one before.
 */
#include "game/player/CameraManager.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/routine/Tweens.h"
#include "game/player/CameraXRayUI.h"
#include "game/support/Log.h"

void CameraManager::OnStart() {
    eng::VirtualCamera* xRay = _xRayCam.Get();
    if (!xRay) return;
    // The follow and aim parts are optional, and each is set only where present.
    if (xRay->followSettings) {
        xRay->followSettings->xDamping = damping;
        xRay->followSettings->yDamping = damping;
        xRay->followSettings->zDamping = damping;
    }
    if (xRay->aimSettings) {
        xRay->aimSettings->horizontalDamping = damping;
        xRay->aimSettings->verticalDamping = damping;
    }
    if (xRay->follow) InitialXRayTarget = xRay->follow;
}

void CameraManager::ZoomCamByFactor(eng::VirtualCamera* camera, float factor, float duration) {
    if (!camera || !camera->followSettings) {
        Log::Error(false, this, "The follow component is missing on the X-ray camera");
        return;
    }
    // If the first zoom finds a z of -10, a factor of 0.5 tweens to -5. A later factor of 2 goes
    // to -20, because it scales the recorded depth and not the current one.
    glm::vec3 offset = camera->followSettings->followOffset;
    // A default of exactly 0 means none was captured yet, so it is taken again at every zoom.
    if (_defaultZoomZ == 0.0f) _defaultZoomZ = offset.z;
    // Two running tweens would write the same offset. The new one starts from the value just read,
    // so an interrupted zoom carries on from where it stood.
    _zoomTween.Kill();
    // The tween's callbacks run after this call returns, so they hold a Ref and check it each time
    // instead of keeping the raw pointer.
    eng::Ref<eng::VirtualCamera> target(camera);
    _zoomTween = eng::Tweens::To(
                     [target, offset] {
                         eng::VirtualCamera* c = target.Get();
                         return c && c->followSettings ? c->followSettings->followOffset : offset;
                     },
                     [target](const glm::vec3& value) {
                         eng::VirtualCamera* c = target.Get();
                         if (c && c->followSettings) c->followSettings->followOffset = value;
                     },
                     glm::vec3(offset.x, offset.y, _defaultZoomZ * factor), duration)
                     .SetStartValue(offset)
                     .SetEase(eng::Ease::InOutSine)
                     .SetTarget(camera);
}

void CameraManager::ResetZoomCam(eng::VirtualCamera* camera) {
    if (!camera || !camera->followSettings) return;
    // Only z is put back, as the zoom's end value leaves x and y as they were.
    camera->followSettings->followOffset.z = _defaultZoomZ;
}
