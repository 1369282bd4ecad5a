/*
 * Looks up the shared assets under fixed names in the registry and creates those not there yet, so
 * later calls with the same registry return the same pointers. The channels and the save system
 * need no set-up here and go through GetOrCreate. The two scene descriptors carry fields to fill
 * in, so they are made and filled together behind one check.
 */
#include "app/GameAssets.h"

#include "app/GameScenes.h"
#include "engine/core/AssetRegistry.h"
#include "game/flow/FadeChannelSO.h"
#include "game/flow/GameSceneSO.h"
#include "game/flow/LoadEventChannelSO.h"
#include "game/progression/SaveSystem.h"
#include "game/support/BoolEventChannelSO.h"
#include "game/support/VoidEventChannelSO.h"

GameAssets GameAssets::Get(eng::AssetRegistry& registry) {
    GameAssets assets{};
    assets.loadGamePlay = registry.GetOrCreate<LoadEventChannelSO>("LoadGamePlayChannel");
    assets.reloadGame = registry.GetOrCreate<VoidEventChannelSO>("ReloadGameChannel");
    assets.reloadToPVPMode = registry.GetOrCreate<VoidEventChannelSO>("ReloadToPVPModeChannel");
    assets.gameEnd = registry.GetOrCreate<VoidEventChannelSO>("GameEndChannel");
    assets.toggleLoadingScreen = registry.GetOrCreate<BoolEventChannelSO>("ToggleLoadingScreenChannel");
    assets.fade = registry.GetOrCreate<FadeChannelSO>("FadeChannel");
    assets.saveSystem = registry.GetOrCreate<SaveSystem>("SaveSystem");
    // The managers descriptor is tested for both: this block makes the pair in one go, so once the
    // first is found the second is expected too, and neither has its fields written twice.
    if (!registry.Find<PersistentManagersSO>("PersistentManagersScene")) {
        auto* managers = registry.Create<PersistentManagersSO>("PersistentManagersScene");
        managers->sceneType = GameSceneType::PersistentManagers;
        managers->sceneReference = GameScenes::kPersistentManagers;
        auto* gameplay = registry.Create<GameplaySO>("GameplayScene");
        gameplay->sceneType = GameSceneType::Gameplay;
        gameplay->sceneReference = GameScenes::kGameplay;
    }
    assets.managersScene = registry.Find<PersistentManagersSO>("PersistentManagersScene");
    assets.gameplayScene = registry.Find<GameplaySO>("GameplayScene");
    return assets;
}
