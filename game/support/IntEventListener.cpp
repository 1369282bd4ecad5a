/*
 * Connects a channel to this component's own event while it is enabled.
 */
#include "game/support/IntEventListener.h"

#include "game/support/IntEventChannelSO.h"

void IntEventListener::Respond(int32_t value) { OnEventRaised.Invoke(value); }

void IntEventListener::OnEnable() {
    if (!_channel) return;
    // Remembers the channel actually joined, so OnDisable leaves that one even if _channel is
    // changed in between.
    _subscribed = _channel;
    _subscribed->OnEventRaised.Add(this, [this](int32_t value) { Respond(value); });
}

void IntEventListener::OnDisable() {
    if (!_subscribed) return;
    _subscribed->OnEventRaised.Remove(this);
    _subscribed = nullptr;
}
