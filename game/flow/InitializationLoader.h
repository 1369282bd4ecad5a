#pragma once
// The first scene's only job: load the persistent managers beside it, ask them to load the game,
// then take the first scene away.
#include "engine/core/Component.h"

class GameSceneSO;
class LoadEventChannelSO;

class InitializationLoader : public eng::Component {
public:
    // Authored.
    GameSceneSO* _managersScene = nullptr;
    LoadEventChannelSO* _loadGamePlayChannelSO = nullptr;

    // Starts loading the persistent managers scene.
    void OnStart() override;
};
