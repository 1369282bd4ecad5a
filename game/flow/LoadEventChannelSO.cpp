/*
 * Forwards a load request to the subscribers; a request raised before anyone subscribes is logged
 * and dropped, not kept for later, so subscribing must come first.
 */
#include "game/flow/LoadEventChannelSO.h"

#include "engine/core/Logger.h"

void LoadEventChannelSO::RaiseEvent(GameSceneSO* locationToLoad, bool showLoadingScreen) {
    if (OnLoadingRequested.Empty()) {
        eng::Logger::Warning("A Scene loading was requested, but nobody picked it up. Check why there is no "
                             "SceneLoader already present, and make sure it's listening on this Load Event "
                             "channel.");
        return;
    }
    OnLoadingRequested.Invoke(locationToLoad, showLoadingScreen);
}
