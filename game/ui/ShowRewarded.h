#pragma once
// How a screen asks for a rewarded video: `onEarned` runs only when the reward is earned, `onFailed`
// when the video cannot be shown or is cut short. An empty one means the game has no videos to
// show, and the buttons that need one stay hidden.
#include "game/ui/Action.h"

#include <functional>

using ShowRewarded = std::function<void(Action onEarned, Action onFailed)>;
