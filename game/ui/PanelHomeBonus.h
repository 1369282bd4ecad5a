#pragma once
// The home screen of a bonus level.
// The round flow shows and hides it by class; its widgets are assembled by its screen builder.
#include "game/ui/PanelBase.h"

class PanelHomeBonus : public PanelBase {};
