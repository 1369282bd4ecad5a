/*
 * Copies are built with no parent; placing them is left to the caller.
 */
#include "game/audio/SoundEmitterFactorySO.h"

#include "engine/core/SceneObject.h"

eng::Ref<SoundEmitter> SoundEmitterFactorySO::Create() {
    if (!_prefab) return {};
    eng::SceneObject* copy = _prefab(nullptr);
    return copy ? copy->GetComponent<SoundEmitter>() : nullptr;
}
