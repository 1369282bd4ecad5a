#pragma once
// Makes sound emitters by building a copy of a template object that carries one.
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/audio/FactorySO.h"
#include "game/audio/SoundEmitter.h"

class SoundEmitterFactorySO : public FactorySO<eng::Ref<SoundEmitter>> {
public:
    // Authored: the template, an object with an audio source and a sound emitter.
    eng::Prefab _prefab;

    // A new copy's emitter; none without a template, or when the copy has no emitter.
    eng::Ref<SoundEmitter> Create() override;
};
