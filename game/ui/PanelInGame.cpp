/*
 * Drives the in-round widgets on behalf of the round flow and the player. An X-ray request goes
 * through ShowUIXray or the delayed routine, and both end in OpenUIXRay, which stores the target
 * and sets the active flag that OnFixedUpdate checks before it moves the window. The end-of-round
 * subscription lasts only from OnEnable to OnDisable, and ActiveMe re-arms the reload guard.
 */
#include "game/ui/PanelInGame.h"

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routine/Tweens.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"

#include <algorithm>
#include <utility>

namespace {
constexpr float kXRayStartScale = 0.3f;
constexpr float kXRayPopTime = 1.0f;
// The window keeps to the middle band of the screen so it never hides the bar or the joystick.
constexpr float kXRayMinHeight = 0.2f;
constexpr float kXRayMaxHeight = 0.8f;
constexpr float kTextPopIn = 0.25f;
constexpr float kTextStay = 1.75f;
constexpr float kTextPopOut = 0.5f;
}  // namespace

// On a normal level, or with no controller, it returns before the switches, so both object lists
// keep the state they already had.
void PanelInGame::ActiveMe(Action callBack) {
    PanelBase::ActiveMe(std::move(callBack));
    _isReloading = false;
    GamePlayController* round = GamePlayController::I();
    if (!round || !round->IsLevelBonus()) return;
    for (const eng::Ref<eng::SceneObject>& object : _deactiveInBonusLevels)
        if (object) object->SetActive(false);
    for (const eng::Ref<eng::SceneObject>& object : _activeInBonusLevels)
        if (object) object->SetActive(true);
}

void PanelInGame::OnEnable() {
    PanelBase::OnEnable();
    // The handler captures this panel and is registered under it as the key, which is how
    // OnDisable can take out exactly this one.
    EventManager::OnGameEnd.Add(this, [this] {
        for (const eng::Ref<eng::SceneObject>& object : _hiddenAtEnd)
            if (object) object->SetActive(false);
    });
}

void PanelInGame::OnDisable() {
    EventManager::OnGameEnd.Remove(this);
    PanelBase::OnDisable();
}

void PanelInGame::ShowUIXray(float delay, eng::Transform* target) {
    // At once when there is no wait: the window opens in this frame, and no routine is made for it.
    if (delay <= 0.0f) {
        OpenUIXRay(target);
        return;
    }
    StartRoutine(IE_ShowUIXRayDelay(delay, target));
}

eng::Routine PanelInGame::IE_ShowUIXRayDelay(float delay, eng::Ref<eng::Transform> target) {
    co_await eng::WaitForSeconds(delay);
    // The target is read from its Ref only after the wait. If it is null by then, the window still
    // opens, but where it last stood.
    OpenUIXRay(target.Get());
}

void PanelInGame::OpenUIXRay(eng::Transform* target) {
    _targetXRayPosition = target;
    eng::SceneObject* window = _uiXRay.Get();
    if (!window) return;
    eng::Transform& frame = window->GetTransform();
    // Placed directly on the target's screen point, so the window does not glide in from its last
    // place. The offset and the height band come in with OnFixedUpdate.
    if (target && _worldToScreenPoint) frame.SetPosition(_worldToScreenPoint(target->Position()));
    _isXRayActive = true;
    ++_xRayOpenings;
    frame.SetLocalScale(glm::vec3(kXRayStartScale));
    window->SetActive(true);
    eng::Tweens::Scale(frame, 1.0f, kXRayPopTime).SetEase(eng::Ease::OutBack);
}

void PanelInGame::OnFixedUpdate() {
    eng::SceneObject* window = _uiXRay.Get();
    eng::Transform* bone = _targetXRayPosition.Get();
    if (!_isXRayActive || !bone || !window || !window->ActiveSelf() || !_worldToScreenPoint) return;
    // On a 1920-pixel-high screen the band runs from 384 to 1536, so a point at 1700 is held at
    // 1536.
    glm::vec3 p = _worldToScreenPoint(bone->Position()) + _offset;
    const float height = static_cast<float>(eng::Screen::height());
    p.y = std::clamp(p.y, kXRayMinHeight * height, kXRayMaxHeight * height);
    // The share of the remaining distance covered in this step: a 0.02 s step gives 0.04. The cap
    // at 1 keeps a long step from overshooting the goal.
    const float f = std::clamp(2.0f * eng::Time::fixedDeltaTime(), 0.0f, 1.0f);
    eng::Transform& frame = window->GetTransform();
    frame.SetPosition(frame.Position() + (p - frame.Position()) * f);
}

void PanelInGame::HideUIXRay() {
    if (eng::SceneObject* window = _uiXRay.Get()) window->SetActive(false);
    _isXRayActive = false;
}

void PanelInGame::ShowTextStatusBreak(const std::string& str) {
    eng::Text* label = _tmpStatusBreak.Get();
    if (!label) return;
    label->text = str;
    eng::SceneObject& object = label->Owner();
    object.SetActive(true);
    eng::Transform& transform = object.GetTransform();
    transform.SetLocalScale(glm::vec3(0.0f));
    eng::Tweens::Scale(transform, 1.0f, kTextPopIn);
    // An earlier call's shrink is left running: a text shown soon after another can be cut short.
    eng::Ref<eng::SceneObject> shown(&object);
    // The delay counts from the call, not from the end of the pop-in: full size at 0.25 s,
    // shrinking from 1.75 s, switched off at 2.25 s.
    eng::Tweens::Scale(transform, 0.0f, kTextPopOut).SetDelay(kTextStay).OnComplete([shown] {
        if (shown) shown->SetActive(false);
    });
}

void PanelInGame::Reload_OnClick() {
    if (_isReloading) return;
    GameMaster* master = GameMaster::I();
    if (!master) return;
    if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_Click);
    master->ReloadGame(0);
    // Set only once a reload was really requested, so a press made while there is no GameMaster
    // does not use up the button.
    _isReloading = true;
}
