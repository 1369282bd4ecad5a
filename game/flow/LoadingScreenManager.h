#pragma once
// Shows and hides the loading screen when the loading-screen channel says so.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class SceneObject;
}
class BoolEventChannelSO;

class LoadingScreenManager : public eng::Component {
public:
    // Authored; the channel may be missing.
    BoolEventChannelSO* _ToggleLoadingScreen = nullptr;
    eng::Ref<eng::SceneObject> loadingInterface;

    // Subscribes to the channel, if set.
    void OnEnable() override;
    // Unsubscribes from it.
    void OnDisable() override;

    void ToggleLoadingScreen(bool state);
};
