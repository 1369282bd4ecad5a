#pragma once
// A pool of copies of one template object, handed out as transforms.
#include "game/audio/ComponentPoolSO.h"
#include "game/audio/TransformFactorySO.h"

class TransformPoolSO : public ComponentPoolSO<eng::Transform> {
public:
    // Authored.
    TransformFactorySO* _factory = nullptr;

    IFactory<Member>* Factory() const override { return _factory; }
    // Keeps the factory only if it is a TransformFactorySO; anything else clears it.
    void SetFactory(IFactory<Member>* factory) override;
};
