#pragma once
// A channel carrying a bool, such as show/hide or on/off settings.
#include "engine/core/DataAsset.h"
#include "engine/core/Event.h"

class BoolEventChannelSO : public eng::DataAsset {
public:
    // Subscribers add their handler keyed by themselves while they are enabled.
    eng::Event<bool> OnEventRaised;

    // Calls every subscriber in subscription order; with none, nothing happens.
    void RaiseEvent(bool value);
    // Lets a raiser that must warn about an unheard event check first.
    bool HasSubscribers() const { return !OnEventRaised.Empty(); }

    // Drops every subscriber at once; with none, nothing happens.
    void UnsubscribeAll();
};
