#pragma once
// The in-game screen shown while the round runs.
// The round flow shows and hides it by class; its widgets are assembled by its screen builder.
#include "game/ui/PanelBase.h"

class PanelInGame : public PanelBase {};
