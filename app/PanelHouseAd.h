#pragma once
// The full-screen card of a house ad (interstitial, app-open or rewarded), as a panel: while it is
// up the run's state lines list it.
#include "game/ui/PanelBase.h"

class PanelHouseAd : public PanelBase {};
