/*
 * Picks one of three callables from the options; the bridge is looked up at each call, so the
 * function may be made before the bridge exists.
 */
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
            bridge->ShowRewarded(std::move(onEarned), std::move(onFailed));
        };
    }
    if (!options.watchAds) return nullptr;
    return [](Action onEarned, Action) {
        if (onEarned) onEarned();
    };
}
