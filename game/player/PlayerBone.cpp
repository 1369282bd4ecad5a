/*
 * Decides what a bone's contact with the environment does: set off a tank, bounce off a prop,
 * knock over a character, or stop the rig and perhaps break the bone. The bones of a rig act as a
 * group: a contact that stops the rig marks them all with the current physics step, so their later
 * contacts in that step read zero speed and are dropped. The crack is drawn separately, by a tween
 * that BreakBone starts and that feeds ApplyCrack until the shapes are fully open.
 */
#include "game/player/PlayerBone.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/routine/Tweens.h"
#include "game/audio/EffectManager.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GamePlayController.h"
#include "game/levels/LayerManager.h"
#include "game/levels/Tag.h"
#include "game/npc/UtilGame.h"
#include "game/player/PlayerController.h"
#include "game/player/RagdollControl.h"
#include "game/support/Log.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace {

// Seconds: with a TimeFall of 10, contacts count only after 11.5.
constexpr double kGraceAfterFall = 1.5;
// Compared with the vertical speed alone, so a fast sideways scrape does not count.
constexpr float kBreakSpeed = 8.0f;

// The angle (radians, 0..pi) between two vectors of Euler angles, read as plain 3D vectors.
float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
    double lengths = static_cast<double>(glm::length(a)) * glm::length(b);
    // A zero vector has no direction; the angle 0 then makes the throw point along +x.
    if (lengths < 1e-15) return 0.0f;
    // Rounding can push the quotient just past 1, where acos gives NaN.
    double c = std::clamp(static_cast<double>(glm::dot(a, b)) / lengths, -1.0, 1.0);
    return static_cast<float>(std::acos(c));
}

glm::vec3 Normalised(const glm::vec3& v) {
    float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

}  // namespace

void PlayerBone::OnCreate() {
    // The leading :: is needed because this class has methods of the same names, which hide the
    // types.
    _playerController = Owner().GetComponentInParent<::PlayerController>();
    _ragdollControl = Owner().GetComponentInParent<::RagdollControl>();
    _rigidbody = Owner().GetComponent<eng::Rigidbody>();
}

float PlayerBone::GetSegmentedEffect(float value, int index, int total) {
    // Shapes per segment, rounded up: 30 shapes give 3, so shapes 0 to 2 start together and shape
    // 6 is in segment 2.
    int seg = std::max(1, (total + 11) / 12);
    float start = static_cast<float>(index / seg) * 0.01f;
    // Dividing by what is left after the start lets late segments catch up, so all reach 100
    // together. At value 50, shape 6 of 30 starts at 0.02, p is about 0.49 and the weight about
    // 26.
    float p = std::clamp((value / 100.0f - start) / (1.0f - start), 0.0f, 1.0f);
    return std::pow(p, 1.9f) * 100.0f;
}

void PlayerBone::OnCollisionEnter(const eng::Collision& collision) {
    GamePlayController* round = GamePlayController::I();
    if (!round) {
        eng::Logger::Error(Owner().Name() + " GamePlayController is null");
        return;
    }
    ::PlayerController* player = round->PlayerController();
    if (!player || eng::Time::time() <= player->TimeFall() + kGraceAfterFall) return;
    // The body is tested first because ImpactVelocity dereferences it. The speed is the one from
    // before the step, since the contact itself has already changed the current one.
    if (!_rigidbody || std::abs(ImpactVelocity().y) <= kBreakSpeed) return;
    if (!collision.sceneObject || !collision.collider) return;
    const LayerManager* layers = LayerManager::I();
    if (!layers) return;
    if (!UtilGame::IsInLayerMask(*collision.sceneObject, static_cast<int32_t>(layers->Enviroment().value)))
        return;

    // The bone's own character reacts; the round's player decides the timing and the breaking.
    ::PlayerController* own = _playerController ? _playerController.Get() : player;
    eng::SceneObject& hit = collision.collider->Owner();
    if (hit.CompareTag("OilTank")) {
        own->DeActive();
        if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SfX_Bomb);
        // The angle lies between 0 and pi, so its sine is not negative and the throw has no
        // downward part. Perpendicular angle vectors give a push of about (0, 600, 0) with the
        // default Force.
        float angle = AngleBetween(hit.GetTransform().EulerAngles(), GetTransform().EulerAngles());
        // Comes before ThrowOff, which zeroes the rig's velocity, so the break is told the speed
        // the body still has.
        round->BreakBone(*this, collision.point, collision.normal, _rigidbody->Velocity());
        ThrowOff({std::cos(angle) * Force, std::sin(angle) * Force, 0.0f});
        if (EffectManager* effects = EffectManager::I())
            effects->PlayEffect(TypeEffect::FX_Explosian_Dust, hit.GetTransform().Position(), 3.5f);
        // Destroyed only after its angles and position have been read.
        eng::SceneObject::Destroy(&hit);
        own->ActiveBouncee();
        return;
    }
    if (hit.CompareTag("Dem")) {
        own->DeActive();
        float angle = AngleBetween(hit.GetTransform().EulerAngles(), GetTransform().EulerAngles());
        round->BreakBone(*this, collision.point, collision.normal, _rigidbody->Velocity());
        if (EffectManager* effects = EffectManager::I())
            effects->PlayEffect(TypeEffect::FX_Bounce, collision.point, 3.5f);
        ThrowOff({std::cos(angle) * Force, std::sin(angle) * Force, 0.0f});
        own->ActiveBouncee();
        return;
    }
    // The object of the hit body, if it has one, is the standing character.
    eng::SceneObject& struck = collision.rigidbody ? collision.rigidbody->Owner() : *collision.sceneObject;
    // A struck character does not stop the rig or break this bone; the fall goes on.
    if (struck.CompareTag("Target")) {
        PlayerController::KnockOverTarget(struck);
        return;
    }
    own->DeActive();
    if (_ragdollControl) {
        StopRig();
        // The push follows the surface normal, weaker along x: flat ground gives (0, 200, 0), a
        // wall facing +x gives (100, 0, 0).
        glm::vec3 n = Normalised(collision.normal);
        _ragdollControl->AddForce({100.0f * n.x, 200.0f * n.y, 200.0f * n.z}, eng::ForceMode::Force);
    }
    own->ActiveBouncee();
    // Only this plain contact asks CanBeBroken; the tank and the "Dem" prop break the bone
    // regardless.
    if (player->CanBeBroken())
        round->BreakBone(*this, collision.point, collision.normal, _rigidbody->Velocity());
}

glm::vec3 PlayerBone::ImpactVelocity() const {
    // The mark lapses by itself, as the next step has another count.
    if (_stoppedAtStep == eng::Runtime::Require().GetClock().fixedStepCount()) return glm::vec3(0.0f);
    return _rigidbody->VelocityBeforeStep();
}

void PlayerBone::OnStart() {
    // The rig's bones, looked up once its every bone exists: a stop mid-fall allocates nothing.
    if (_ragdollControl)
        for (PlayerBone* bone : _ragdollControl->Owner().GetComponentsInChildren<PlayerBone>(true))
            _rigBones.emplace_back(bone);
}

void PlayerBone::StopRig() {
    // Callers check _ragdollControl first.
    _ragdollControl->SetVelocity(glm::vec3(0.0f));
    // A bone whose contact of this step comes later hits a rig that has already stopped.
    for (const eng::Ref<PlayerBone>& bone : _rigBones)
        if (PlayerBone* b = bone.Get()) b->_stoppedAtStep = eng::Runtime::Require().GetClock().fixedStepCount();
}

void PlayerBone::ThrowOff(const glm::vec3& force) {
    if (!_ragdollControl) return;
    // Stopping first makes the throw start from rest, whatever the speed of the fall.
    StopRig();
    _ragdollControl->AddForce(force, eng::ForceMode::Force);
}

void PlayerBone::OnTriggerEnter(eng::Collider& other) {
    // No grace time or speed test applies here, and each bone that enters makes its own call.
    if (!other.Owner().CompareTag(Tag::FinalPlane)) return;
    if (GamePlayController* round = GamePlayController::I()) round->EndGame();
}

void PlayerBone::BreakBone(float time, float delay) {
    // The crack's own material and blend weights are made now, in the frame of the break, rather
    // than in the first step of the crack.
    for (auto& render : _renders) {
        if (!render) continue;
        render->GetMaterial();
        render->BlendShapeWeights();
    }
    // The easing adds to the curve of the shapes: halfway through the time the value is 25, and
    // the first shape stands at only about 7. The callback holds a bare pointer to this bone, so
    // it must not run once the bone is gone.
    eng::Tweens::Value(0.0f, 100.0f, time, [this](const float& val) { ApplyCrack(val); })
        .SetDelay(delay)
        .SetEase(eng::Ease::InQuad)
        .SetTarget(this);
}

void PlayerBone::ApplyCrack(float val) {
    // Colour and fill advance linearly with the value, ahead of the shapes: at 50 they are halfway
    // while the first shape is at about 27.
    float t = std::clamp(val / 100.0f, 0.0f, 1.0f);
    glm::vec4 c = normalColor + t * (boneGreenColor - normalColor);
    for (auto& render : _renders) {
        if (!render) continue;
        int n = render->BlendShapeCount();
        for (int k = 0; k < n; ++k) render->SetBlendShapeWeight(k, GetSegmentedEffect(val, k, n));
        eng::Material& material = render->GetMaterial();
        material.SetColor("_BaseColor", c);
        material.SetFloat("_Fill", t);
    }
}

// Gives the renderers the state ApplyCrack(0) would; anything more that ApplyCrack comes to drive
// needs its reset here.
void PlayerBone::UnBreak() {
    for (auto& render : _renders) {
        if (!render) continue;
        for (int k = 0; k < render->BlendShapeCount(); ++k) render->SetBlendShapeWeight(k, 0.0f);
        eng::Material& material = render->GetMaterial();
        material.SetFloat("_Fill", 0.0f);
        material.SetColor("_BaseColor", normalColor);
    }
}
