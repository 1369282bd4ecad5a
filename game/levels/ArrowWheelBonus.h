#pragma once
// The bonus wheel's arrow: its 2D trigger takes the multiplier of the sector that last reached it.
// That is the sector most recently entered, not necessarily the one most under the arrow: a sector
// still overlapping when its neighbour leaves again does not take over.
#include "engine/core/Component.h"
#include "engine/ui/ITriggerReceiver2D.h"

class ArrowWheelBonus : public eng::Component, public eng::ITriggerReceiver2D {
public:
    // The multiplier under the arrow; 1 until a sector first arrives.
    int CurrentValue = 1;

    // Starts again from 1 each time the arrow starts.
    void OnStart() override;
    // A sector tagged "WheelBonusItem" with an ItemWheelBonus sets CurrentValue to its value.
    void OnTriggerEnter2D(eng::Collider2D& other) override;
};
