#pragma once
// Where the meta-game screens get their rewarded videos from. Until the game has a video service,
// a run with --watch-ads grants every reward at once (as if each video was watched to its end), and
// any other run has none, so the video buttons stay hidden.
#include "app/AppOptions.h"
#include "game/ui/ShowRewarded.h"

class RewardedVideos {
public:
    static ShowRewarded For(const AppOptions& options);
};
