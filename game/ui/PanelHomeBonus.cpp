/*
 * Passes the start click to GameMaster without checking the game state.
 */
#include "game/ui/PanelHomeBonus.h"

#include "game/flow/GameMaster.h"

void PanelHomeBonus::StartGame_OnClick() {
    if (GameMaster* master = GameMaster::I()) master->StartGame();
}
