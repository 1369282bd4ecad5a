#include "app/RewardedVideos.h"

ShowRewarded RewardedVideos::For(const AppOptions& options) {
    if (!options.watchAds) return nullptr;
    return [](Action onEarned, Action) {
        if (onEarned) onEarned();
    };
}
