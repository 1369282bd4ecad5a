#pragma once
// The in-game screen: distance bar, rating text, bone silhouette, the X-ray window that follows the
// bone that just broke, the joystick that steers the fall and a reload button. It decides nothing
// about the game; the round flow and the player drive it.
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/ui/PanelBase.h"

#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace eng {
class Joystick;
class SceneObject;
class Text;
class Transform;
}  // namespace eng

class UIBoneStatus;
class UIProgressBar;

class PanelInGame : public PanelBase {
public:
    // Authored.
    eng::Ref<::UIBoneStatus> _uiBoneStatus;
    eng::Ref<::UIProgressBar> _uIProgressBar;
    eng::Ref<eng::Joystick> _joystick;
    eng::Ref<eng::SceneObject> _uiXRay;
    eng::Ref<eng::Text> _tmpStatusBreak;
    std::vector<eng::Ref<eng::SceneObject>> _activeInBonusLevels;
    std::vector<eng::Ref<eng::SceneObject>> _deactiveInBonusLevels;
    // Put away when the round ends, so none shows under the result screen (the joystick's ring,
    // the distance, the steering hint).
    std::vector<eng::Ref<eng::SceneObject>> _hiddenAtEnd;
    glm::vec3 _offset{0.0f, 1.5f, 0.0f};  // screen pixels, added to the target's screen point

    // Maps a world point to a screen point (pixels, origin bottom-left) through the main camera.
    // Empty while there is no camera: the window then stays where it is.
    std::function<glm::vec3(const glm::vec3&)> _worldToScreenPoint;

    eng::Joystick* Joystick() const { return _joystick.Get(); }
    ::UIProgressBar* UIProgressBar() const { return _uIProgressBar.Get(); }
    ::UIBoneStatus* UIBoneStatus() const { return _uiBoneStatus.Get(); }
    bool IsXRayActive() const { return _isXRayActive; }
    // How many times the X-ray window has opened, one sequence overlapping another included.
    int XRayOpenings() const { return _xRayOpenings; }

    // Shows the panel, re-arms the reload button and applies the bonus-level switches.
    void ActiveMe(Action callBack) override;
    // Follows the end of the round while shown.
    void OnEnable() override;
    void OnDisable() override;
    // Keeps the X-ray window on its bone, within the middle of the screen.
    void OnFixedUpdate() override;

    void ShowUIXray(float delay, eng::Transform* target);
    // Waits `delay` seconds (at least a frame), then pops the window in over `target`. The player
    // starts it directly when a bone breaks.
    eng::Routine IE_ShowUIXRayDelay(float delay, eng::Ref<eng::Transform> target);
    void OpenUIXRay(eng::Transform* target);
    void HideUIXRay();
    // Pops the rating text in and, 1.75 s later, out again.
    void ShowTextStatusBreak(const std::string& str);
    // Reloads the round once per showing of the panel.
    void Reload_OnClick();

private:
    bool _isXRayActive = false;
    int _xRayOpenings = 0;
    eng::Ref<eng::Transform> _targetXRayPosition;
    bool _isReloading = false;
};
