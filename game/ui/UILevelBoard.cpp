/*
 * Writes the zero-based level plus one, once at start; later level changes are not followed.
 */
#include "game/ui/UILevelBoard.h"

#include "engine/ui/Text.h"
#include "game/flow/GameMaster.h"

void UILevelBoard::OnStart() {
    eng::Text* label = _tmp.Get();
    GameMaster* master = GameMaster::I();
    if (label && master) label->text = "LEVEL " + std::to_string(master->LEVEL() + 1);
}
