#include "app/GameScenes.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/progression/DataManager.h"
#include "game/progression/SaveSystem.h"
#include "game/progression/SkinConfig.h"

#include <memory>

namespace {

// Loads the persistent managers beside itself, then takes the initialisation scene away.
class BootLoader : public eng::Component {
public:
    void OnStart() override {
        auto load =
            eng::SceneManager::LoadSceneAsync(GameScenes::kPersistentManagers, eng::LoadSceneMode::Additive);
        if (!load) return;
        load->OnCompleted([](eng::AsyncOperation&) {
            eng::SceneManager::SetActiveScene(
                eng::SceneManager::GetSceneByName(GameScenes::kPersistentManagers));
            eng::SceneManager::UnloadSceneAsync(GameScenes::kInitialisation);
        });
    }
};

void BuildInitialisation(eng::Scene& scene) {
    scene.CreateObject("InitializationLoader")->AddComponent<BootLoader>();
}

void BuildPersistentManagers(eng::Scene& scene, const GameContent& content) {
    eng::AssetRegistry& assets = eng::Runtime::Require().Assets();
    // The catalogue comes first: a fresh save reads it while the data manager wakes.
    scene.CreateObject("SkinConfig")->AddComponent<SkinConfig>()->SetSkinInfos(content.skins);
    scene.CreateObject("DataManager")
        ->AddComponent<DataManager>()
        ->SetSaveSystem(assets.GetOrCreate<SaveSystem>("SaveSystem"));
}

}  // namespace

void GameScenes::Register(eng::SceneManager& scenes, GameContent content) {
    auto shared = std::make_shared<GameContent>(std::move(content));
    scenes.AddToBuild(kInitialisation, BuildInitialisation);
    scenes.AddToBuild(kPersistentManagers,
                      [shared](eng::Scene& scene) { BuildPersistentManagers(scene, *shared); });
}

void GameScenes::Boot(eng::Runtime& runtime) {
    runtime.Scenes().Load(runtime.Scenes().BuildIndexOf(kInitialisation), eng::LoadSceneMode::Single);
}
