#pragma once
// The consent form of the local consent provider, as a panel: while it is open the run's state
// lines list it.
#include "game/ui/PanelBase.h"

class PanelConsent : public PanelBase {};
