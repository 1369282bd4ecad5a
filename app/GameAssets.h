#pragma once
// The shared data assets that wire the scenes together (channels, scene descriptors), created once
// per run in the runtime's registry so that every scene built later finds the same objects.
namespace eng {
class AssetRegistry;
}
class BoolEventChannelSO;
class FadeChannelSO;
class GameSceneSO;
class LoadEventChannelSO;
class SaveSystem;
class VoidEventChannelSO;

struct GameAssets {
    LoadEventChannelSO* loadGamePlay;
    VoidEventChannelSO* reloadGame;
    VoidEventChannelSO* reloadToPVPMode;
    VoidEventChannelSO* gameEnd;
    BoolEventChannelSO* toggleLoadingScreen;
    FadeChannelSO* fade;
    GameSceneSO* managersScene;
    GameSceneSO* gameplayScene;
    SaveSystem* saveSystem;

    static GameAssets Get(eng::AssetRegistry& registry);
};
