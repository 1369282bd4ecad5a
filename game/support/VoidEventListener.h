#pragma once
// Turns a void channel into an authored list of callbacks, run only while this component is enabled.
#include "engine/core/Component.h"

#include <functional>
#include <vector>

class VoidEventChannelSO;

class VoidEventListener : public eng::Component {
public:
    // Authored by the scene builders; a missing channel is ignored.
    VoidEventChannelSO* _channel = nullptr;
    std::vector<std::function<void()>> OnEventRaised;

    // Runs the authored list in order.
    void Respond();

    // Subscribes to the channel.
    void OnEnable() override;
    // Takes the subscription off the channel it was made on.
    void OnDisable() override;

private:
    // The channel subscribed to, so a channel swapped while enabled is still left cleanly.
    VoidEventChannelSO* _subscribed = nullptr;
};
