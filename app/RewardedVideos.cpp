#include "app/RewardedVideos.h"

#include "engine/core/Runtime.h"
#include "game/services/VarloBridge.h"

namespace {

void FromTheBridge(Action onEarned, Action onFailed) {
    VarloBridge* bridge = VarloBridge::instance.Get();
    if (!bridge || !bridge->IsRewardedReady()) {
        // The bridge drops a request it cannot show; it still starts a load.
        if (bridge) bridge->ShowRewarded(nullptr, nullptr);
        if (onFailed) onFailed();
        return;
    }
    bridge->ShowRewarded(std::move(onEarned), std::move(onFailed));
}

}  // namespace

std::function<ShowRewarded()> RewardedVideos::For(const AppOptions& options) {
    const bool granted = options.ads == "none" && options.watchAds;
    return [granted]() -> ShowRewarded {
        if (granted) {
            return [](Action onEarned, Action) {
                if (onEarned) onEarned();
            };
        }
        if (!eng::Runtime::Require().GetServices().HasAds()) return nullptr;
        return FromTheBridge;
    };
}
