/*
 * Turns channel events into scene changes. A load picks the level's scene name from the catalogue
 * and the save, starts the gameplay and level scenes together, and each completion raises its own
 * flag; once both are set, a routine drops the loading screen, announces the round and lifts the
 * fade. A reload fades out first, unloads both scenes by the names remembered at their completion,
 * then takes the same load path. _isBusy spans all of this and turns further reloads away.
 */
#include "game/flow/SceneLoader.h"

#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/services/ServiceHub.h"
#include "game/flow/EventManager.h"
#include "game/flow/FadeChannelSO.h"
#include "game/flow/GameSceneSO.h"
#include "game/flow/LoadEventChannelSO.h"
#include "game/levels/LevelConfig.h"
#include "game/progression/DataManager.h"
#include "game/services/MediationAdManager.h"
#include "game/services/VarloBridge.h"
#include "game/support/BoolEventChannelSO.h"
#include "game/support/VoidEventChannelSO.h"

void SceneLoader::OnEnable() {
    // Handlers are registered under this, the key by which OnDisable removes them.
    if (_loadGamePlay)
        _loadGamePlay->OnLoadingRequested.Add(
            this, [this](GameSceneSO* scene, bool show) { LoadGamePlay(scene, show); });
    if (_reloadGame) _reloadGame->OnEventRaised.Add(this, [this] { ReloadGame(); });
    if (_reloadToPVPMode) _reloadToPVPMode->OnEventRaised.Add(this, [this] { ReloadToPVPMode(); });
}

void SceneLoader::OnDisable() {
    if (_loadGamePlay) _loadGamePlay->OnLoadingRequested.Remove(this);
    if (_reloadGame) _reloadGame->OnEventRaised.Remove(this);
    if (_reloadToPVPMode) _reloadToPVPMode->OnEventRaised.Remove(this);
}

void SceneLoader::LoadGamePlay(GameSceneSO*, bool showLoadingScreen) {
    LevelConfig* levels = LevelConfig::I();
    DataManager* data = DataManager::I();
    if (!levels || !data) {
        GiveUp("the level catalogue or the save data is missing; nothing to load");
        return;
    }
    // The save is read at each load, so a reload enters whichever level it holds by then.
    LoadGameplayAndLevel(levels->GetLevelInfo(data->SaveData().Level).Scene.name, showLoadingScreen);
}

void SceneLoader::LoadPVPMode(GameSceneSO*, bool showLoadingScreen) {
    LevelConfig* levels = LevelConfig::I();
    DataManager* data = DataManager::I();
    if (!levels || !data) {
        GiveUp("the level catalogue or the save data is missing; nothing to load");
        return;
    }
    LoadGameplayAndLevel(levels->GetPVPLevelInfo(data->SaveData().PVPLevel).Scene.name, showLoadingScreen);
}

void SceneLoader::LoadGameplayAndLevel(const std::string& levelScene, bool showLoadingScreen) {
    if (!_gameplayScene) {
        GiveUp("there is no gameplay scene");
        return;
    }
    _isBusy = true;
    if (showLoadingScreen && _toggleLoadingScreen) _toggleLoadingScreen->RaiseEvent(true);
    auto load =
        eng::SceneManager::LoadSceneAsync(_gameplayScene->sceneReference, eng::LoadSceneMode::Additive);
    if (!load) {
        GiveUp("the gameplay scene \"" + _gameplayScene->sceneReference + "\" could not be loaded");
        return;
    }
    // The load can outlast this component, so the callback holds a Ref and does nothing once the
    // loader is gone.
    eng::Ref<SceneLoader> self(this);
    load->OnCompleted([self](eng::AsyncOperation&) {
        if (self) self->OnGameplayMangersLoaded();
    });
    LoadLevel(levelScene);
}

void SceneLoader::GiveUp(const std::string& why) {
    // Never stay busy for good: a later reload must be able to try again.
    eng::Logger::Error("SceneLoader: " + why);
    _isBusy = false;
    if (_toggleLoadingScreen) _toggleLoadingScreen->RaiseEvent(false);
}

void SceneLoader::LoadLevel(const std::string& scene) {
    _isLoadLevel = false;
    auto load = eng::SceneManager::LoadSceneAsync(scene, eng::LoadSceneMode::Additive);
    if (!load) {
        GiveUp("the level scene \"" + scene + "\" could not be loaded");
        return;
    }
    eng::Ref<SceneLoader> self(this);
    load->OnCompleted([self, scene](eng::AsyncOperation&) {
        if (!self) return;
        self->_isLoadLevel = true;
        self->_levelScene = scene;
        self->CheckGameReady();
    });
}

void SceneLoader::OnGameplayMangersLoaded() {
    _isGamePlayLoaded = true;
    // Kept for IE_Reload, which unloads by name; set only here, so it names a scene that did
    // finish loading.
    _gameplayManagerScene = _gameplayScene->sceneReference;
    // New objects of the round go to the gameplay scene.
    eng::SceneManager::SetActiveScene(eng::SceneManager::GetSceneByName(_gameplayManagerScene));
    CheckGameReady();
}

void SceneLoader::CheckGameReady() {
    // Both completions come here, in either order: if the gameplay scene is first, _isLoadLevel is
    // still false and nothing starts, and the level's completion then starts the routine.
    if (_isGamePlayLoaded && _isLoadLevel) StartRoutine(IE_GameReady());
}

eng::Routine SceneLoader::IE_GameReady() {
    // Despite its name, _isFirstLoad turns true once the first load is done, so the wait and the
    // app-open request happen once per loader and later rounds skip both.
    if (!_isFirstLoad) {
        // The loading bar fills over these 6 s.
        co_await eng::WaitForSeconds(6.0f);
        _isFirstLoad = true;
        ++_appOpenRequests;
        // Without ads there is nothing to ask for, and the log says nothing of it.
        if (eng::Runtime::Require().GetServices().HasAds()) eng::Logger::Info("App-open advertisement requested");
        if (VarloBridge* bridge = VarloBridge::instance.Get())
            if (MediationAdManager* ads = bridge->MediationAdManager()) ads->ShowAOA();
    }
    if (_toggleLoadingScreen) _toggleLoadingScreen->RaiseEvent(false);
    co_await eng::WaitForEndOfFrame();
    EventManager::GameReady();
    if (_fadeRequestChannel) _fadeRequestChannel->Fade(false, _fadeDuration, glm::vec4(0.0f));
    // Cleared last: a reload requested while the GameReady listeners run is still refused.
    _isBusy = false;
}

bool SceneLoader::RefuseWhileBusy(const char* what) {
    if (!_isBusy) return false;
    eng::Logger::Warning(std::string(what) +
                         " requested while the scenes are still changing; request ignored");
    return true;
}

void SceneLoader::ReloadGame() {
    if (RefuseWhileBusy("Reload")) return;
    StartRoutine(IE_Reload(false));
}

void SceneLoader::ReloadToPVPMode() {
    if (RefuseWhileBusy("Versus reload")) return;
    StartRoutine(IE_Reload(true));
}

eng::Routine SceneLoader::IE_Reload(bool toPvp) {
    _isBusy = true;
    // This flag is cleared nowhere else. Left true from the last round, it would let the level's
    // completion alone announce the new one before its gameplay scene is there.
    _isGamePlayLoaded = false;
    _isLoadLevel = false;
    if (_fadeRequestChannel) _fadeRequestChannel->FadeIn(_fadeDuration);
    // The old scenes stay until the 0.5 s fade has run, so their removal is hidden.
    co_await eng::WaitForSeconds(_fadeDuration);
    // A scene that is already gone is no reason to stop: the other still unloads.
    if (!_gameplayManagerScene.empty()) eng::SceneManager::UnloadSceneAsync(_gameplayManagerScene);
    if (!_levelScene.empty()) eng::SceneManager::UnloadSceneAsync(_levelScene);
    co_await eng::WaitForEndOfFrame();
    // Only the versus reload brings up the loading screen; a normal one relies on the fade.
    if (toPvp)
        LoadPVPMode(nullptr, true);
    else
        LoadGamePlay(nullptr, false);
}
