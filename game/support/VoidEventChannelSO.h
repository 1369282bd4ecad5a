#pragma once
// A channel without payload, shared by reference between whoever raises it and its listeners.
#include "engine/core/Event.h"
#include "game/support/EventChannelBaseSO.h"

class VoidEventChannelSO : public EventChannelBaseSO {
public:
    // Subscribers add their handler keyed by themselves while they are enabled.
    eng::Event<> OnEventRaised;

    // Calls every subscriber in subscription order; with none, nothing happens.
    void RaiseEvent();
    // Lets a raiser that must warn about an unheard event check first.
    bool HasSubscribers() const { return !OnEventRaised.Empty(); }
};
