#pragma once
// The pool the audio manager plays sounds from: idle emitters wait inactive under its root.
#include "game/audio/ComponentPoolSO.h"
#include "game/audio/SoundEmitter.h"
#include "game/audio/SoundEmitterFactorySO.h"

class SoundEmitterPoolSO : public ComponentPoolSO<SoundEmitter> {
public:
    // Authored.
    SoundEmitterFactorySO* _factory = nullptr;

    IFactory<Member>* Factory() const override { return _factory; }
    // Keeps the factory only if it is a SoundEmitterFactorySO; anything else clears it.
    void SetFactory(IFactory<Member>* factory) override;
};
