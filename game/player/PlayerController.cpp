/*
 * Carries the player from the ledge to the won round. PlayerMovement calls StartFall when its
 * capsule loses the ground, which hands the body from the animator to the ragdoll and starts the
 * fall's sounds. Break then runs a timed close-up on a bone, and EndGame runs the landing that
 * ends in GameMaster's win. The sequences meet in _canBeBroken: a break holds it false while it
 * runs, which refuses further breaks, pauses the joystick's steering and makes the landing wait.
 */
#include "game/player/PlayerController.h"

#include "engine/anim/Animator.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/EffectManager.h"
#include "game/audio/SoundManager.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/levels/LevelConfig.h"
#include "game/player/CameraManager.h"
#include "game/player/CameraXRayUI.h"
#include "game/player/PlayerBone.h"
#include "game/player/PlayerMovement.h"
#include "game/player/RagdollControl.h"
#include "game/progression/DataManager.h"
#include "game/ui/PanelInGame.h"
#include "game/ui/UIManager.h"

namespace {

PanelInGame* Hud() {
    UIManager* ui = UIManager::I();
    return ui ? ui->GetPanel<PanelInGame>() : nullptr;
}

void SetActive(eng::VirtualCamera* camera, bool active) {
    if (camera) camera->Owner().SetActive(active);
}

// The sprite name of the level group being played ("LevelGroup_City"); empty in versus, whose
// levels belong to no group.
std::string LevelGroupName() {
    GamePlayController* round = GamePlayController::I();
    LevelConfig* levels = LevelConfig::I();
    DataManager* data = DataManager::I();
    if (!levels || !data || (round && round->IsLevelPVP())) return {};
    return levels->GetLevelGroupInfo(data->SaveData().Level).Icon;
}

// The skins with a woman's voice: JesterGirl and SportGirl.
bool WearsWomansSkin() {
    DataManager* data = DataManager::I();
    // Without save data the skin reads as 0, which selects the man's voice.
    int32_t skin = data ? data->SaveData().IDSkinSelected : 0;
    return skin == 4 || skin == 8;
}

}  // namespace

void PlayerController::OnCreate() {
    _playerMovement = Owner().GetComponent<::PlayerMovement>();
    _ragdollControl = Owner().GetComponentInChildren<::RagdollControl>(true);
}

void PlayerController::Init(const glm::vec3& initPoint) { GetTransform().SetPosition(initPoint); }

void PlayerController::Active() {
    if (_playerMovement) _playerMovement->Active();
    _canBeBroken = true;
}

// Differs from Active only in the movement call: ActiveBounce leaves out the downward move that
// settles the capsule on the ground.
void PlayerController::ActiveBouncee() {
    if (_playerMovement) _playerMovement->ActiveBounce();
    _canBeBroken = true;
}

void PlayerController::DeActive() {
    if (_playerMovement) _playerMovement->DeActive();
    _canBeBroken = false;
}

void PlayerController::StartFall() {
    EventManager::PlayerJumped();
    if (::RagdollControl* ragdoll = _ragdollControl.Get()) {
        // The bodies must be simulated before they are pushed, and the old velocity is cleared so
        // that it does not add to the push. Forward plus up is not normalised: at 1000 with a
        // level forward, each body gets 1000 along both directions, about 1414 in all.
        ragdoll->SetActiveRagdoll(true);
        ragdoll->SetVelocity(glm::vec3(0.0f));
        ragdoll->AddForce(_forceStartFall * (GetTransform().Forward() + glm::vec3(0, 1, 0)),
                          eng::ForceMode::Force);
    }
    // An enabled animator would go on posing the bones against the simulated bodies.
    if (_animator) _animator->SetEnabled(false);
    // Sets the movement's fall flag, which keeps its update from calling StartFall again and turns
    // the joystick from walking to steering.
    if (_playerMovement) _playerMovement->StartFall();
    _timeFall = static_cast<float>(eng::Time::time());
    CameraManager* cameras = CameraManager::I();
    // The ragdoll moves in physics steps, so the camera is updated on the same steps; on a
    // different beat the doll would seem to jitter.
    if (eng::CameraBrain* brain = cameras ? cameras->Brain() : nullptr)
        brain->updateMethod = eng::CameraBrain::UpdateMethod::FixedUpdate;
    if (SoundManager* sound = SoundManager::I()) {
        sound->PlaySFX(WearsWomansSkin() ? TypeSound::SFX_Screaming_Women : TypeSound::SFX_Screaming_Man);
        _audioWind = sound->PlaySFX(TypeSound::SFX_Wind);
        if (_audioAmbience == AudioCueKey::Invalid) _audioAmbience = sound->PlayAmbience(LevelGroupName());
    }
}

void PlayerController::Break(PlayerBone& playerBone, const glm::vec3&, const glm::vec3&,
                             const glm::vec3& vel) {
    // A hit that comes during a break is dropped, not queued.
    if (_isEndGame || !_canBeBroken) return;
    StartRoutine(IE_Break(eng::Ref<PlayerBone>(&playerBone), vel));
}

// Both arguments are taken by value because the routine outlives the call that started it; a
// reference to the caller's velocity could dangle after the first wait.
eng::Routine PlayerController::IE_Break(eng::Ref<PlayerBone> playerBone, glm::vec3 vel) {
    // Stays false through all four waits: 0.55 + 0.4 + 1.5 + 0.5 = 2.95 seconds.
    _canBeBroken = false;
    // A second crack over the one the round plays for every break: the close-up breaks sound heavier.
    if (SoundManager* sound = SoundManager::I(); sound && playerBone) sound->PlaySFX(SoundManager::BreakSound(playerBone->TypeBone()));
    CameraManager* cameras = CameraManager::I();
    eng::VirtualCamera* xRay = cameras ? cameras->XRayCam() : nullptr;
    _brokenBoneTransform = playerBone ? playerBone->GetBoneTransform() : nullptr;
    if (cameras) {
        SetActive(cameras->MainCam(), false);
        SetActive(xRay, true);
        if (xRay) {
            xRay->lookAt = _brokenBoneTransform;
            xRay->follow = _brokenBoneTransform;
        }
        cameras->ZoomCamByFactor(xRay, 0.5f, 0.75f);
    }
    co_await eng::WaitForSeconds(0.55f);

    if (::RagdollControl* ragdoll = _ragdollControl.Get()) {
        // Asks for a tenth of the way toward vel and cuts the root's spin to 1/25, which calms the
        // doll for the close-up.
        ragdoll->SetVelocityRoot(vel, 0.1f);
        ragdoll->DivideAngularVelocityRoot(25.0f);
        ragdoll->IsForceToStop = true;
        ragdoll->IsVelocitySlowDownwed = false;
    }
    co_await eng::WaitForSeconds(0.4f);

    cameras = CameraManager::I();
    if (CameraXRayUI* window = cameras ? cameras->CameraXRay() : nullptr)
        window->Show(playerBone ? playerBone->GetBoneTransform() : nullptr);
    if (PanelInGame* hud = Hud()) hud->ShowUIXray(0.0f, _brokenBoneTransform.Get());
    if (playerBone) {
        playerBone->BreakBone(1.25f, 0.25f);
        EffectManager* effects = EffectManager::I();
        eng::SceneObject* effect =
            effects ? effects->PlayEffect(TypeEffect::Eff_Break_Bone, glm::vec3(0.0f), 2.0f) : nullptr;
        if (effect && playerBone->GetBoneTransform()) {
            effect->GetTransform().SetParent(playerBone->GetBoneTransform());
            effect->GetTransform().SetLocalPosition(glm::vec3(0.0f));
        }
    }
    eng::Time::setTimeScale(0.7f);
    co_await eng::WaitForSeconds(1.5f);

    if (playerBone) playerBone->UnBreak();
    if (_ragdollControl) _ragdollControl->IsForceToStop = false;
    // The time scale is global, so without this line the whole game would keep running at 0.7.
    eng::Time::setTimeScale(1.0f);
    if (_ragdollControl) _ragdollControl->SetGravity(true);
    if (PanelInGame* hud = Hud()) hud->HideUIXRay();
    cameras = CameraManager::I();
    if (cameras) {
        if (CameraXRayUI* window = cameras->CameraXRay()) window->Hide();
        SetActive(cameras->MainCam(), true);
        SetActive(cameras->XRayCam(), false);
        cameras->ResetZoomCam(cameras->XRayCam());
    }
    co_await eng::WaitForSeconds(0.5f);
    _canBeBroken = true;
}

// EndGame leaves the ambience playing, so it is this fade that ends it. Both keys are then
// cleared, so a second disable touches no sound.
void PlayerController::OnDisable() {
    // A round left before its fall ended must not carry the wind or its bed into the next one.
    if (SoundManager* sound = SoundManager::I()) {
        if (_audioWind != AudioCueKey::Invalid) sound->StopSFX(_audioWind);
        if (_audioAmbience != AudioCueKey::Invalid) sound->FadeOutSFX(_audioAmbience, kAmbienceFadeOut);
    }
    _audioWind = AudioCueKey::Invalid;
    _audioAmbience = AudioCueKey::Invalid;
}

void PlayerController::EndGame() {
    // The wind dies away over the landing's thud rather than stopping under it.
    if (SoundManager* sound = SoundManager::I()) {
        sound->FadeOutSFX(_audioWind, kWindFadeOut);
        sound->PlayLanding();
    }
    // Clearing the key keeps OnDisable from cutting the fade short.
    _audioWind = AudioCueKey::Invalid;
    // Calls the movement's DeActive and not this class's own, which would also clear _canBeBroken,
    // the flag IE_EndGame waits for.
    if (_playerMovement) _playerMovement->DeActive();
    StartRoutine(IE_EndGame());
}

// Its fixed waits add up to 0.5 + 1.0 + 3.5 = 5 seconds before the win, and a running break makes
// it longer.
eng::Routine PlayerController::IE_EndGame() {
    co_await eng::WaitForSeconds(0.5f);
    // Lets a running close-up finish first. _isEndGame is set only after this, so a bone that
    // cracks in the landing's first half second can still start its own close-up.
    co_await eng::WaitUntil([this] { return _canBeBroken; });
    _isEndGame = true;
    if (_ragdollControl) _ragdollControl->SetVelocity(glm::vec3(0.0f));
    co_await eng::WaitForSeconds(1.0f);
    EffectManager* effects = EffectManager::I();
    eng::Transform* root = _ragdollControl ? _ragdollControl->RootIK() : nullptr;
    if (effects && root) effects->PlayEffect(TypeEffect::FX_Explosian_Stone, root->Position(), 2.5f);
    co_await eng::WaitForSeconds(3.5f);
    if (GameMaster* master = GameMaster::I()) master->GameWin();
}

void PlayerController::KnockOverTarget(eng::SceneObject& target) {
    if (!target.GetComponent<eng::Rigidbody>()) return;
    // The animator sits on the character's rig, below the object that carries the body.
    eng::Animator* animator = target.GetComponentInChildren<eng::Animator>();
    if (!animator) return;
    animator->applyRootMotion = false;
    // Every bone touching it knocks again; the character screams once, when it starts to fall.
    bool falling = animator->CurrentStateName() == "Falling";
    // The state name has to be read before this call, or each touch would find "Falling" and the
    // scream would never play.
    animator->Play("Falling");
    if (SoundManager* sound = SoundManager::I(); sound && !falling)
        sound->PlaySFX(TypeSound::SFX_Screaming_Man, target.GetTransform().Position());
}

void PlayerController::OnCollisionEnter(const eng::Collision& collision) {
    if (!collision.sceneObject) return;
    // The collider that was hit may sit on a child, so the tag is checked on the object that owns
    // the body.
    eng::SceneObject& struck = collision.rigidbody ? collision.rigidbody->Owner() : *collision.sceneObject;
    if (struck.CompareTag("Target")) KnockOverTarget(struck);
}
