#pragma once
// The home screen of a normal level: play, shop, spin, daily reward, settings, versus, level strip.
// The round flow shows and hides it by class; its widgets are assembled by its screen builder.
#include "game/ui/PanelBase.h"

class PanelHome : public PanelBase {};
