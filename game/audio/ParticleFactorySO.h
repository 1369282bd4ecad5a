#pragma once
// Makes pool members from nothing: a new object named "ParticleSystem" with a particle system on it.
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/FactorySO.h"

class ParticleFactorySO : public FactorySO<eng::Ref<eng::ParticleSystem>> {
public:
    eng::Ref<eng::ParticleSystem> Create() override;
};
