#pragma once
// A channel carrying an int32.
#include "engine/core/Event.h"
#include "game/support/EventChannelBaseSO.h"

#include <cstdint>

class IntEventChannelSO : public EventChannelBaseSO {
public:
    // Subscribers add their handler keyed by themselves while they are enabled.
    eng::Event<int32_t> OnEventRaised;

    // Calls every subscriber in subscription order; with none, nothing happens.
    void RaiseEvent(int32_t value);
    // Lets a raiser that must warn about an unheard event check first.
    bool HasSubscribers() const { return !OnEventRaised.Empty(); }
};
