#pragma once
// Where the meta-game screens get their rewarded videos from: the service bridge's rewarded ads.
// With ads off (--ads none) there are none, so the video buttons stay hidden, unless the bot was
// told to watch them: then every reward is granted at once, as if watched to its end.
#include "app/AppOptions.h"
#include "game/ui/ShowRewarded.h"

class RewardedVideos {
public:
    static ShowRewarded For(const AppOptions& options);
};
