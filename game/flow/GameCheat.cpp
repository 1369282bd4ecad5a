/*
 * Ends the round through GameMaster, whose state check ignores calls outside Playing.
 */
#include "game/flow/GameCheat.h"

#include "game/flow/GameMaster.h"

void GameCheat::OnCheatWin() {
    if (GameMaster* master = GameMaster::I()) master->GameWin();
}

void GameCheat::OnCheatLose() {
    if (GameMaster* master = GameMaster::I()) master->GameOver();
}
