/*
 * Loads the managers scene additively and, on completion, raises the load request with the loading
 * screen on, then unloads scene 0 of the build list.
 */
#include "game/flow/InitializationLoader.h"

#include "engine/core/Logger.h"
#include "engine/core/SceneManager.h"
#include "game/flow/GameSceneSO.h"
#include "game/flow/LoadEventChannelSO.h"

void InitializationLoader::OnStart() {
    if (!_managersScene) {
        eng::Logger::Error("InitializationLoader has no managers scene to load");
        return;
    }
    auto load =
        eng::SceneManager::LoadSceneAsync(_managersScene->sceneReference, eng::LoadSceneMode::Additive);
    if (!load) return;
    // The callback captures the channel and not this component, so it does not rely on the
    // component still existing when the load completes.
    LoadEventChannelSO* channel = _loadGamePlayChannelSO;
    load->OnCompleted([channel](eng::AsyncOperation&) {
        // The managers are enabled by now, so the scene loader is listening.
        if (channel) channel->RaiseEvent(nullptr, true);
        eng::SceneManager& scenes = eng::SceneManager::Get();
        if (scenes.BuildCount() > 0) eng::SceneManager::UnloadSceneAsync(scenes.BuildName(0));
    });
}
