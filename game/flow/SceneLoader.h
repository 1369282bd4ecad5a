#pragma once
// Loads the gameplay scene and the level scene side by side, announces when both are there, and
// reloads the pair for every round behind a black fade.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

#include <string>

class BoolEventChannelSO;
class FadeChannelSO;
class GameSceneSO;
class LoadEventChannelSO;
class VoidEventChannelSO;

class SceneLoader : public eng::Component {
public:
    // Authored.
    GameSceneSO* _gameplayScene = nullptr;
    LoadEventChannelSO* _loadGamePlay = nullptr;
    LoadEventChannelSO* _coldStartupLocation = nullptr;
    VoidEventChannelSO* _reloadGame = nullptr;
    VoidEventChannelSO* _reloadToPVPMode = nullptr;
    BoolEventChannelSO* _toggleLoadingScreen = nullptr;
    FadeChannelSO* _fadeRequestChannel = nullptr;

    // Subscribes to the load and reload channels.
    void OnEnable() override;
    // Unsubscribes from them.
    void OnDisable() override;

    // `locationToLoad` is not used: the level comes from the catalogue and the save.
    void LoadGamePlay(GameSceneSO* locationToLoad, bool showLoadingScreen);
    void LoadPVPMode(GameSceneSO* locationToLoad, bool showLoadingScreen);
    void ReloadGame();
    void ReloadToPVPMode();

    // True from a load or reload request until the new round is announced.
    bool IsBusy() const { return _isBusy; }
    int AppOpenRequests() const { return _appOpenRequests; }

private:
    void LoadGameplayAndLevel(const std::string& levelScene, bool showLoadingScreen);
    void LoadLevel(const std::string& scene);
    // A load that cannot start: logged, and the loader is free again.
    void GiveUp(const std::string& why);
    void OnGameplayMangersLoaded();
    void CheckGameReady();
    eng::Routine IE_GameReady();
    eng::Routine IE_Reload(bool toPvp);
    // A reload while scenes are still changing would load the pair twice.
    bool RefuseWhileBusy(const char* what);

    std::string _gameplayManagerScene;
    std::string _levelScene;
    float _fadeDuration = 0.5f;
    bool _isGamePlayLoaded = false;
    bool _isLoadLevel = false;
    bool _isFirstLoad = false;
    bool _isBusy = false;
    int _appOpenRequests = 0;
};
