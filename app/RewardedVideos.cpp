#include "app/RewardedVideos.h"

#include "game/services/VarloBridge.h"

ShowRewarded RewardedVideos::For(const AppOptions& options) {
    if (options.ads != "none") {
        return [](Action onEarned, Action onFailed) {
            VarloBridge* bridge = VarloBridge::instance.Get();
            if (!bridge) {
                if (onFailed) onFailed();
                return;
            }
            // With no video loaded the bridge only starts a load and gives no answer: the screen is
            // told at once, so it can say so instead of waiting for nothing.
            const bool ready = bridge->IsRewardedReady();
            bridge->ShowRewarded(std::move(onEarned), ready ? std::move(onFailed) : nullptr);
            if (!ready && onFailed) onFailed();
        };
    }
    if (!options.watchAds) return nullptr;
    return [](Action onEarned, Action) {
        if (onEarned) onEarned();
    };
}
