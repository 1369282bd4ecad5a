#pragma once
// Carries out --cheat: as soon as a round is being played, forces its win or its loss, once per
// round.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameMaster;

class CheatOnPlay : public eng::Component {
public:
    bool win = true;

    void OnUpdate() override;

private:
    eng::Ref<GameMaster> _cheatedRound;  // every round brings a new GameMaster
};
