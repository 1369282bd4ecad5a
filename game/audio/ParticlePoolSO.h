#pragma once
// A pool of particle systems.
#include "engine/render/ParticleSystem.h"
#include "game/audio/ComponentPoolSO.h"
#include "game/audio/ParticleFactorySO.h"

class ParticlePoolSO : public ComponentPoolSO<eng::ParticleSystem> {
public:
    // Authored.
    ParticleFactorySO* _factory = nullptr;

    IFactory<Member>* Factory() const override { return _factory; }
    // Keeps the factory only if it is a ParticleFactorySO; anything else clears it.
    void SetFactory(IFactory<Member>* factory) override;
};
