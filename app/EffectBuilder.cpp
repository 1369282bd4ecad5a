#include "app/EffectBuilder.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/EffectManager.h"

namespace {

using Look = void (*)(eng::ParticleSystem&);

// A template: an object named after the effect with one particle system that bursts when shown.
eng::Prefab Effect(TypeEffect type, Look look) {
    return [type, look](eng::Transform* parent) {
        eng::SceneObject* object = eng::SceneObject::Create(ToString(type), parent);
        look(*object->AddComponent<eng::ParticleSystem>());
        return object;
    };
}

void BoneGlow(eng::ParticleSystem& p) {
    p.count = 24;
    p.duration = 0.4f;
    p.lifetime = 0.7f;
    p.size = 0.14f;
    p.endSize = 0.03f;
    p.speed = 2.5f;
    p.color = {0.35f, 1.0f, 0.35f, 1.0f};
    p.endColor = {0.1f, 0.8f, 0.1f, 0.0f};
    p.additive = true;
}

void Dust(eng::ParticleSystem& p) {
    p.count = 30;
    p.duration = 0.6f;
    p.lifetime = 2.0f;
    p.size = 0.6f;
    p.endSize = 1.8f;
    p.speed = 1.5f;
    p.gravity = -0.3f;  // dust drifts up as it spreads
    p.color = {0.62f, 0.60f, 0.57f, 0.85f};
    p.endColor = {0.55f, 0.54f, 0.52f, 0.0f};
}

void StoneChips(eng::ParticleSystem& p) {
    p.count = 20;
    p.duration = 0.3f;
    p.lifetime = 1.4f;
    p.size = 0.16f;
    p.endSize = 0.12f;
    p.speed = 6.0f;
    p.gravity = 9.81f;
    p.color = {0.48f, 0.44f, 0.40f, 1.0f};
    p.endColor = {0.40f, 0.37f, 0.34f, 1.0f};
}

void BounceRing(eng::ParticleSystem& p) {
    p.count = 32;
    p.duration = 0.3f;
    p.lifetime = 0.5f;
    p.size = 0.15f;
    p.endSize = 0.05f;
    p.speed = 4.0f;
    p.shape = eng::ParticleSystem::Shape::Ring;
    p.color = {1.0f, 1.0f, 1.0f, 0.95f};
    p.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
    p.additive = true;
}

EffectObject Entry(TypeEffect type, Look look, int countInit) {
    return {ToString(type), type, Effect(type, look), countInit};
}

}  // namespace

void EffectBuilder::Build(eng::Scene& scene) {
    eng::SceneObject* object = scene.CreateObject("EffectManager");
    // The manager copies its effects as it wakes: the list must be in place before that, also when
    // this runs outside a scene build.
    object->SetActive(false);
    auto* manager = object->AddComponent<EffectManager>();
    manager->_effects = {
        Entry(TypeEffect::Eff_Break_Bone, BoneGlow, 2),
        Entry(TypeEffect::FX_Explosian_Dust, Dust, 2),
        Entry(TypeEffect::FX_Explosian_Stone, StoneChips, 1),
        Entry(TypeEffect::FX_Bounce, BounceRing, 6),
    };
    object->SetActive(true);
}
