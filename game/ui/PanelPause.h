#pragma once
// A plain pause screen; nothing in the round flow opens it.
#include "game/ui/PanelBase.h"

class PanelPause : public PanelBase {};
