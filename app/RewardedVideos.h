#pragma once
// Where the screens get their rewarded videos from: the service bridge's rewarded ads. With no
// video loaded a request answers as failed at once (and a load starts), so no screen waits on a
// video that will never play. With no ads at all (--ads none) there are no videos, so every video
// button stays hidden, unless the bot was told to watch them: then every reward is granted at
// once, as if watched to its end.
#include "app/AppOptions.h"
#include "game/ui/ShowRewarded.h"

#include <functional>

class RewardedVideos {
public:
    // Asked when a round's screens are built: the services may have changed since the start.
    static std::function<ShowRewarded()> For(const AppOptions& options);
};
