#pragma once
// One sector of the bonus wheel: its multiplier. The sector's object is tagged "WheelBonusItem" and
// carries a 2D collider that the arrow's trigger meets as the wheel turns.
#include "engine/core/Component.h"

class ItemWheelBonus : public eng::Component {
public:
    // Authored.
    int _value = 0;

    int Value() const { return _value; }
};
