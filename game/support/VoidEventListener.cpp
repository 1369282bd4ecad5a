#include "game/support/VoidEventListener.h"

#include "game/support/VoidEventChannelSO.h"

void VoidEventListener::Respond() {
    // By index and by copy: a callback may add to the list while it runs.
    for (size_t i = 0; i < OnEventRaised.size(); ++i) {
        std::function<void()> callback = OnEventRaised[i];
        if (callback) callback();
    }
}

void VoidEventListener::OnEnable() {
    if (!_channel) return;
    _subscribed = _channel;
    _subscribed->OnEventRaised.Add(this, [this] { Respond(); });
}

void VoidEventListener::OnDisable() {
    if (!_subscribed) return;
    _subscribed->OnEventRaised.Remove(this);
    _subscribed = nullptr;
}
