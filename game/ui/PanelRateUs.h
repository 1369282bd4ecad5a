#pragma once
// The rate-us prompt.
// The round flow shows and hides it by class; its widgets are assembled by its screen builder.
#include "game/ui/PanelBase.h"

class PanelRateUs : public PanelBase {};
