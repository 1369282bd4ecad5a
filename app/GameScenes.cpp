#include "app/GameScenes.h"

#include "app/AdScreenBuilder.h"
#include "app/EffectBuilder.h"
#include "app/GameAssets.h"
#include "app/GameplaySceneBuilder.h"
#include "app/LoadingScreenBuilder.h"
#include "app/ServicesBuilder.h"
#include "app/StartLevel.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/flow/InitializationLoader.h"
#include "game/flow/SceneLoader.h"
#include "game/levels/LayerManager.h"
#include "game/levels/LevelConfig.h"
#include "game/player/GameConfig.h"
#include "game/progression/DataManager.h"
#include "game/progression/SkinConfig.h"

#include <memory>

namespace {

void BuildInitialisation(eng::Scene& scene) {
    GameAssets assets = GameAssets::Get(eng::Runtime::Require().Assets());
    auto* loader = scene.CreateObject("InitializationLoader")->AddComponent<InitializationLoader>();
    loader->_managersScene = assets.managersScene;
    loader->_loadGamePlayChannelSO = assets.loadGamePlay;
}

void BuildPersistentManagers(eng::Scene& scene, const GameContent& content, int32_t startLevel) {
    GameAssets assets = GameAssets::Get(eng::Runtime::Require().Assets());
    // Catalogues first: a fresh save reads the skins while the data manager wakes, and the scene
    // loader reads the levels and the save before the first load.
    scene.CreateObject("SkinConfig")->AddComponent<SkinConfig>()->SetSkinInfos(content.skins);
    scene.CreateObject("LevelConfig")
        ->AddComponent<LevelConfig>()
        ->SetCatalogue(content.levels.catalogue.groups, content.levels.catalogue.versus);
    scene.CreateObject("LayerManager")
        ->AddComponent<LayerManager>()
        ->SetEnviroment(content.levels.catalogue.enviroment);
    scene.CreateObject("GameConfig")->AddComponent<GameConfig>()->_typeBoneIntDictionary =
        content.moneyByBone;
    scene.CreateObject("DataManager")->AddComponent<DataManager>()->SetSaveSystem(assets.saveSystem);
    if (startLevel >= 0) scene.CreateObject("StartLevel")->AddComponent<StartLevel>()->level = startLevel;

    auto* loader = scene.CreateObject("SceneLoader")->AddComponent<SceneLoader>();
    loader->_gameplayScene = assets.gameplayScene;
    loader->_loadGamePlay = assets.loadGamePlay;
    loader->_reloadGame = assets.reloadGame;
    loader->_reloadToPVPMode = assets.reloadToPVPMode;
    loader->_toggleLoadingScreen = assets.toggleLoadingScreen;
    loader->_fadeRequestChannel = assets.fade;

    LoadingScreenBuilder::Build(scene, assets);
    // The pooled effects outlive the rounds that show them.
    EffectBuilder::Build(scene);
    scene.CreateObject("SoundManager")->AddComponent<SoundManager>()->SetClips(content.sounds, content.clips);
    // The service bridge outlives every round; its screens draw over everything.
    PromotionManager* promotion = ServicesBuilder::Build(scene, content.services);
    AdScreenBuilder::Build(scene, content.audioAdSpot, promotion);
}

void BuildGameplay(eng::Scene& scene) {
    GameplaySceneBuilder::Build(scene, GameAssets::Get(eng::Runtime::Require().Assets()));
}

}  // namespace

void GameScenes::Register(eng::SceneManager& scenes, GameContent content, int32_t startLevel) {
    auto shared = std::make_shared<GameContent>(std::move(content));
    scenes.AddToBuild(kInitialisation, BuildInitialisation);
    scenes.AddToBuild(kPersistentManagers,
                      [shared, startLevel](eng::Scene& scene) { BuildPersistentManagers(scene, *shared, startLevel); });
    scenes.AddToBuild(kGameplay, BuildGameplay);
    shared->levels.RegisterScenes(scenes);
}

void GameScenes::Boot(eng::Runtime& runtime) {
    runtime.Scenes().Load(runtime.Scenes().BuildIndexOf(kInitialisation), eng::LoadSceneMode::Single);
}
