/*
 * Drives the runner through a bonus round. After Active, each frame moves it forward, raises it
 * towards a set height and steers it by the pointer, while fixed steps shake the ragdoll with
 * random forces. Trigger entries collect doors or end the round. The callbacks all do nothing
 * unless _isActive is set, which Active does and EndGame undoes.
 */
#include "game/levels/PlayerBonusLevel.h"

#include "engine/core/Rng.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/levels/DoorBonus.h"
#include "game/levels/SpringMattress.h"
#include "game/levels/Tag.h"
#include "game/player/RagdollControl.h"

#include <algorithm>
#include <glm/geometric.hpp>

void PlayerBonusLevel::Active() {
    _isActive = true;
    if (RagdollControl* ragdoll = _ragdollControl.Get()) {
        // The root rides with the runner; the limbs stay loose.
        if (eng::Rigidbody* root = ragdoll->RootBody())
            root->constraints = eng::RigidbodyConstraints::FreezePosition;
        ragdoll->SetActiveRagdoll(true);
    }
    if (SpringMattress* mattress = Owner().GetWorld().FindFirstActive<SpringMattress>()) mattress->Bounce();
}

void PlayerBonusLevel::OnUpdate() {
    if (!_isActive) return;
    glm::vec3 pointer(eng::Input::PointerPosition(), 0.0f);
    if (eng::Input::GetPointerDown()) {
        // A press only records where it began, so the next delta is not measured from the last
        // touch: pressing at x 300 and dragging to 310 gives 10.
        _pointTouchOld = pointer;
    } else if (eng::Input::GetPointer()) {
        _deltaTouch = pointer - _pointTouchOld;
        _pointTouchOld = pointer;
    }
    float dt = eng::Time::deltaTime();
    glm::vec3 p = GetTransform().Position();
    // The limits apply only on frames with a sideways step, and _clampX.x must not exceed
    // _clampX.y.
    if (glm::dot(_deltaTouch, _deltaTouch) >= 1e-10f)
        p.x = std::clamp(p.x + _deltaTouch.x * _speedMoveHor * dt, _clampX.x, _clampX.y);
    // The final step may end slightly above the threshold, after which the height is left alone.
    if (p.y <= _thresoldMoveUp) p.y += dt * _speedMoveUp;
    p.z += _speedMoveVer * dt;
    GetTransform().SetPosition(p);
}

void PlayerBonusLevel::OnFixedUpdate() {
    if (!_isActive || !_ragdollControl) return;
    _ragdollControl->AddForce(eng::Random::InsideUnitSphere() * eng::Time::fixedDeltaTime() * 1000.0f,
                              eng::ForceMode::Force);
}

void PlayerBonusLevel::OnTriggerEnter(eng::Collider& other) {
    if (!_isActive) return;
    eng::SceneObject& object = other.Owner();
    if (object.CompareTag(Tag::FinishEnteredTrigger)) {
        EndGame();
        return;
    }
    if (!object.CompareTag(Tag::DoorBonus)) return;
    // The tag sits on the door's "Trigger" child, while DoorBonus is looked for on the parent.
    eng::Transform* parent = object.GetTransform().Parent();
    DoorBonus* door = parent ? parent->Owner().GetComponent<DoorBonus>() : nullptr;
    if (!door) return;
    door->Break();
    if (GamePlayController* round = GamePlayController::I()) round->CollectBonus(*door);
    if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_CheckPoint_Bonus_Level);
}

void PlayerBonusLevel::EndGame() {
    // Cleared first, so a further trigger entry can't end the round twice.
    _isActive = false;
    if (GamePlayController* round = GamePlayController::I()) round->EndGame();
    if (GameMaster* master = GameMaster::I()) master->GameWin();
}
