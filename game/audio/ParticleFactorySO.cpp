/*
 * Each call builds a separate object; reuse is left to the pool.
 */
#include "game/audio/ParticleFactorySO.h"

#include "engine/core/SceneObject.h"

eng::Ref<eng::ParticleSystem> ParticleFactorySO::Create() {
    return eng::SceneObject::Create("ParticleSystem")->AddComponent<eng::ParticleSystem>();
}
