#pragma once
// Holds the environment layer mask: a bone breaks only against objects on these layers.
#include "game/flow/Singleton.h"
#include "game/levels/LayerMask.h"

class LayerManager : public Singleton<LayerManager> {
public:
    LayerMask Enviroment() const { return _enviroment; }
    // Set by the scene builder right after AddComponent, from the level catalogue.
    void SetEnviroment(LayerMask enviroment) { _enviroment = enviroment; }

private:
    LayerMask _enviroment;
};
