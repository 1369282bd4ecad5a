#pragma once
// The result screen of a won normal level.
// The round flow shows and hides it by class; its widgets are assembled by its screen builder.
#include "game/ui/PanelBase.h"

class PanelGameWin : public PanelBase {};
