/*
 * Passes each state raised on the channel to the loading screen object; the subscription is
 * registered under this component, which is how OnDisable can remove what OnEnable added.
 */
#include "game/flow/LoadingScreenManager.h"

#include "engine/core/SceneObject.h"
#include "game/support/BoolEventChannelSO.h"

void LoadingScreenManager::OnEnable() {
    if (_ToggleLoadingScreen)
        _ToggleLoadingScreen->OnEventRaised.Add(this, [this](bool state) { ToggleLoadingScreen(state); });
}

void LoadingScreenManager::OnDisable() {
    if (_ToggleLoadingScreen) _ToggleLoadingScreen->OnEventRaised.Remove(this);
}

void LoadingScreenManager::ToggleLoadingScreen(bool state) {
    if (eng::SceneObject* screen = loadingInterface.Get()) screen->SetActive(state);
}
