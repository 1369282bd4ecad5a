#include "app/EffectBuilder.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/EffectManager.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using Look = void (*)(eng::ParticleSystem&);
using Sprite = eng::ParticleSystem::Sprite;

// A template: an object named after the effect with one particle system per layer of the look,
// each bursting when the effect is shown.
eng::Prefab Effect(TypeEffect type, std::vector<Look> looks) {
    return [type, looks](eng::Transform* parent) {
        eng::SceneObject* object = eng::SceneObject::Create(ToString(type), parent);
        for (size_t i = 0; i < looks.size(); ++i) {
            eng::SceneObject* layer =
                i == 0 ? object
                       : eng::SceneObject::Create("Layer" + std::to_string(i), &object->GetTransform());
            looks[i](*layer->AddComponent<eng::ParticleSystem>());
        }
        return object;
    };
}

// A white star burst with a puff of dust and a few coins popping out.
void BreakStars(eng::ParticleSystem& p) {
    p.count = 12;
    p.duration = 0.3f;
    p.lifetime = 0.55f;
    p.size = 0.5f;
    p.endSize = 0.08f;
    p.speed = 3.2f;
    p.speedSpread = 0.6f;
    p.spin = 180.0f;
    p.color = {1.0f, 1.0f, 0.95f, 1.0f};
    p.endColor = {1.0f, 0.9f, 0.6f, 0.0f};
    p.sprite = Sprite::Star;
    p.additive = true;
}

void BreakFlash(eng::ParticleSystem& p) {
    p.count = 1;
    p.duration = 0.2f;
    p.lifetime = 0.22f;
    p.size = 0.5f;
    p.endSize = 1.6f;
    p.speed = 0.0f;
    p.color = {1.0f, 1.0f, 1.0f, 0.9f};
    p.endColor = {1.0f, 0.95f, 0.8f, 0.0f};
    p.sprite = Sprite::Star;
    p.additive = true;
}

void BreakDust(eng::ParticleSystem& p) {
    p.count = 10;
    p.duration = 0.3f;
    p.lifetime = 0.9f;
    p.size = 0.25f;
    p.endSize = 0.8f;
    p.speed = 1.0f;
    p.gravity = -0.4f;
    p.color = {0.85f, 0.83f, 0.80f, 0.55f};
    p.endColor = {0.75f, 0.73f, 0.70f, 0.0f};
}

void BreakCoins(eng::ParticleSystem& p) {
    p.count = 5;
    p.duration = 0.3f;
    p.lifetime = 0.9f;
    p.size = 0.2f;
    p.endSize = 0.16f;
    p.speed = 3.5f;
    p.gravity = 7.0f;
    p.spin = 300.0f;
    p.color = {1.0f, 1.0f, 1.0f, 1.0f};
    p.endColor = {1.0f, 1.0f, 1.0f, 0.6f};
    p.sprite = Sprite::Coin;
}

// The oil tank's blast: orange sparks, a hot flash and a rolling cloud of smoke.
void BlastSparks(eng::ParticleSystem& p) {
    p.count = 24;
    p.duration = 0.3f;
    p.lifetime = 0.8f;
    p.size = 0.6f;
    p.endSize = 0.1f;
    p.speed = 7.0f;
    p.gravity = 3.0f;
    p.color = {1.0f, 0.75f, 0.3f, 1.0f};
    p.endColor = {1.0f, 0.3f, 0.05f, 0.0f};
    p.sprite = Sprite::Star;
    p.spin = 90.0f;
    p.additive = true;
}

void BlastFlash(eng::ParticleSystem& p) {
    p.count = 3;
    p.duration = 0.2f;
    p.lifetime = 0.45f;
    p.size = 1.5f;
    p.endSize = 4.5f;
    p.speed = 0.6f;
    p.color = {1.0f, 0.8f, 0.4f, 0.9f};
    p.endColor = {1.0f, 0.35f, 0.1f, 0.0f};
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

// The landing: chips of stone thrown up and a ring of dust along the ground.
void StoneChips(eng::ParticleSystem& p) {
    p.count = 20;
    p.duration = 0.3f;
    p.lifetime = 1.4f;
    p.size = 0.22f;
    p.endSize = 0.16f;
    p.speed = 6.0f;
    p.gravity = 9.81f;
    p.spin = 400.0f;
    p.color = {0.52f, 0.47f, 0.42f, 1.0f};
    p.endColor = {0.44f, 0.40f, 0.36f, 1.0f};
    p.sprite = Sprite::Chunk;
}

void GroundDust(eng::ParticleSystem& p) {
    p.count = 18;
    p.duration = 0.4f;
    p.lifetime = 1.6f;
    p.size = 0.5f;
    p.endSize = 1.6f;
    p.speed = 2.2f;
    p.gravity = -0.15f;
    p.shape = eng::ParticleSystem::Shape::Ring;
    p.color = {0.78f, 0.74f, 0.68f, 0.7f};
    p.endColor = {0.72f, 0.70f, 0.66f, 0.0f};
}

// A bounce: a ring spreading flat over the cushion and a ring of sparkles.
void BounceWave(eng::ParticleSystem& p) {
    p.count = 1;
    p.duration = 0.3f;
    p.lifetime = 0.45f;
    p.size = 0.4f;
    p.endSize = 3.2f;
    p.speed = 0.0f;
    p.flat = true;
    p.color = {1.0f, 1.0f, 1.0f, 0.95f};
    p.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
    p.sprite = Sprite::Ring;
    p.additive = true;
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
    p.sprite = Sprite::Star;
    p.additive = true;
}

EffectObject Entry(TypeEffect type, std::vector<Look> looks, int countInit) {
    return {ToString(type), type, Effect(type, std::move(looks)), countInit};
}

}  // namespace

void EffectBuilder::Build(eng::Scene& scene) {
    eng::SceneObject* object = scene.CreateObject("EffectManager");
    // The manager copies its effects as it wakes: the list must be in place before that, also when
    // this runs outside a scene build.
    object->SetActive(false);
    auto* manager = object->AddComponent<EffectManager>();
    manager->_effects = {
        Entry(TypeEffect::Eff_Break_Bone, {BreakStars, BreakFlash, BreakDust, BreakCoins}, 2),
        Entry(TypeEffect::FX_Explosian_Dust, {Dust, BlastFlash, BlastSparks}, 2),
        Entry(TypeEffect::FX_Explosian_Stone, {StoneChips, GroundDust}, 1),
        Entry(TypeEffect::FX_Bounce, {BounceWave, BounceRing}, 6),
    };
    object->SetActive(true);
}
