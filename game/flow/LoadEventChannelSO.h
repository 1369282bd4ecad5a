#pragma once
// Carries a request to load the game's scenes to the scene loader.
#include "engine/core/Event.h"
#include "game/support/EventChannelBaseSO.h"

class GameSceneSO;

class LoadEventChannelSO : public EventChannelBaseSO {
public:
    eng::Event<GameSceneSO*, bool> OnLoadingRequested;

    // With nobody listening, warns: the scene loader is missing or not subscribed.
    void RaiseEvent(GameSceneSO* locationToLoad, bool showLoadingScreen);
};
