#pragma once
// The single-instance vibration manager, without behaviour: no vibration is produced anywhere, and
// the vibration setting only stores the player's choice.
#include "game/flow/Singleton.h"

class HapticManager : public Singleton<HapticManager> {};
