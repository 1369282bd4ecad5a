#pragma once
// A factory kept as a data asset, so pools and the scene builders can share it by reference.
#include "engine/core/DataAsset.h"
#include "game/audio/IFactory.h"

template <class T> class FactorySO : public eng::DataAsset, public IFactory<T> {
public:
    T Create() override = 0;
};
