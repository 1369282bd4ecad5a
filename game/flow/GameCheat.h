#pragma once
// Debug controls that force the end of a round.
#include "engine/core/Component.h"

class GameCheat : public eng::Component {
public:
    void OnCheatWin();
    void OnCheatLose();
};
