/*
 * The dynamic_cast yields null for a factory of any other type.
 */
#include "game/audio/ParticlePoolSO.h"

void ParticlePoolSO::SetFactory(IFactory<Member>* factory) {
    _factory = dynamic_cast<ParticleFactorySO*>(factory);
}
