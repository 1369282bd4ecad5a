#pragma once
// The single-instance vibration manager: short buzzes on the player's breaks and landing, while the
// vibration setting is on, through the platform's motor where there is one (a phone's browser).
#include "game/flow/Singleton.h"

class HapticManager : public Singleton<HapticManager> {
public:
    static constexpr int kBreakMs = 40;
    static constexpr int kLandingMs = 120;

    // A buzz of `milliseconds`, unless the player turned vibration off.
    static void Vibrate(int milliseconds);
};
