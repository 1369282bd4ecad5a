/*
 * Forces the outcome of each new round once it is playing, marking the round only when a GameCheat
 * is found, so until then it retries.
 */
#include "app/CheatOnPlay.h"

#include "engine/core/Runtime.h"
#include "game/flow/GameCheat.h"
#include "game/flow/GameMaster.h"

void CheatOnPlay::OnUpdate() {
    GameMaster* master = GameMaster::I();
    if (!master || _cheatedRound.Get() == master || master->TypeStateGame() != TypeStateGame::Playing) return;
    GameCheat* cheat = eng::Runtime::Require().GetWorld().FindFirstActive<GameCheat>();
    if (!cheat) return;
    _cheatedRound = master;
    if (win)
        cheat->OnCheatWin();
    else
        cheat->OnCheatLose();
}
