#pragma once
// Builds the result screens of a won round and the leaderboard under the user-interface root.
#include "game/ui/ShowRewarded.h"

namespace eng {
class SceneObject;
}

class ResultScreenBuilder {
public:
    // Buttons are named "Take", "Multiply" (on both result screens) and "Next" (leaderboard).
    // `rewarded` plays the multiply offers' videos.
    static void Build(eng::SceneObject& uiRoot, const ShowRewarded& rewarded);
};
