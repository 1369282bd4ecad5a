/*
 * Describes to the scene manager how each scene of the game is assembled, and starts the first
 * one. Register moves the content into one shared object that the builders capture, so it lives as
 * long as the build list and each reload reads the same data. Each builder creates objects in an
 * empty scene and wires their components to the channels and scene descriptors that
 * GameAssets::Get finds in the runtime's registry, which is how scenes built at different times
 * reach each other. Boot relies on Register having run, because it looks the first scene up by
 * name.
 */
#include "app/GameScenes.h"

#include "app/AdScreenBuilder.h"
#include "app/EffectBuilder.h"
#include "app/GameAssets.h"
#include "app/GameplaySceneBuilder.h"
#include "app/LoadingScreenBuilder.h"
#include "app/SoundAssets.h"
#include "app/ServicesBuilder.h"
#include "app/StartLevel.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/flow/InitializationLoader.h"
#include "game/flow/SceneLoader.h"
#include "game/levels/LayerManager.h"
#include "game/levels/LevelConfig.h"
#include "game/npc/NpcData.h"
#include "game/player/GameConfig.h"
#include "game/progression/DataManager.h"
#include "game/progression/SkinConfig.h"

#include <memory>

namespace {

// One object is enough: it is given the managers' scene and the channel for asking for the
// gameplay, and the rest of the start follows from there.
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
    // Groups and versus levels go in together, from the same catalogue that supplies the layer
    // manager's surroundings below.
    scene.CreateObject("LevelConfig")
        ->AddComponent<LevelConfig>()
        ->SetCatalogue(content.levels.catalogue.groups, content.levels.catalogue.versus);
    scene.CreateObject("LayerManager")
        ->AddComponent<LayerManager>()
        ->SetEnviroment(content.levels.catalogue.enviroment);
    scene.CreateObject("GameConfig")->AddComponent<GameConfig>()->_typeBoneIntDictionary =
        content.moneyByBone;
    // The NPC kinds the level scenes look up by name.
    for (const auto& kind : content.npcKinds)
        eng::Runtime::Require().Assets().GetOrCreate<NpcData>(kind->Name())->CopySettings(*kind);
    scene.CreateObject("DataManager")->AddComponent<DataManager>()->SetSaveSystem(assets.saveSystem);
    // Level 0 is a real level, so a negative number stands for no choice, and then no StartLevel
    // object exists at all.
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
    SoundAssets::BuildManagers(
        scene, SoundAssets::Get(eng::Runtime::Require().Assets(), content.sounds, content.clips));
    // The service bridge outlives every round; its screens draw over everything.
    PromotionManager* promotion = ServicesBuilder::Build(scene, content.services);
    // Comes after the services because it needs the promotion manager they return.
    AdScreenBuilder::Build(scene, content.audioAdSpot, promotion);
}

void BuildGameplay(eng::Scene& scene, const GameContent& content, const ShowRewarded& rewarded) {
    GameplaySceneBuilder::Build(scene, GameAssets::Get(eng::Runtime::Require().Assets()), content, rewarded);
}

}  // namespace

// `startLevel` is captured by value, so a rebuild of the managers scene applies the same choice
// again. An empty `rewarded` function must not be called, hence the test inside the gameplay
// builder, which passes null on instead.
void GameScenes::Register(eng::SceneManager& scenes, GameContent content, int32_t startLevel,
                          std::function<ShowRewarded()> rewarded) {
    auto shared = std::make_shared<GameContent>(std::move(content));
    // The order of these calls sets the build indices 0, 1 and 2, and the level scenes follow from
    // 3 on.
    scenes.AddToBuild(kInitialisation, BuildInitialisation);
    scenes.AddToBuild(kPersistentManagers,
                      [shared, startLevel](eng::Scene& scene) { BuildPersistentManagers(scene, *shared, startLevel); });
    scenes.AddToBuild(kGameplay, [shared, rewarded](eng::Scene& scene) {
        BuildGameplay(scene, *shared, rewarded ? rewarded() : nullptr);
    });
    shared->levels.RegisterScenes(scenes);
}

// Single mode replaces whatever is loaded, so this is a start from nothing and not an addition to
// running scenes.
void GameScenes::Boot(eng::Runtime& runtime) {
    runtime.Scenes().Load(runtime.Scenes().BuildIndexOf(kInitialisation), eng::LoadSceneMode::Single);
}
