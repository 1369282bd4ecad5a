/*
 * A factory of another type becomes null in the dynamic_cast.
 */
#include "game/audio/SoundEmitterPoolSO.h"

void SoundEmitterPoolSO::SetFactory(IFactory<Member>* factory) {
    _factory = dynamic_cast<SoundEmitterFactorySO*>(factory);
}
