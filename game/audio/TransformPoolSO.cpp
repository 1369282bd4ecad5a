/*
 * Narrows a general factory with dynamic_cast, so a mismatch stores null.
 */
#include "game/audio/TransformPoolSO.h"

void TransformPoolSO::SetFactory(IFactory<Member>* factory) {
    _factory = dynamic_cast<TransformFactorySO*>(factory);
}
