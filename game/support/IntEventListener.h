#pragma once
// Turns an int channel into an authored list of callbacks, run only while this component is enabled.
#include "engine/core/Component.h"
#include "game/support/IntEvent.h"

#include <cstdint>

class IntEventChannelSO;

class IntEventListener : public eng::Component {
public:
    // Authored by the scene builders; a missing channel is ignored.
    IntEventChannelSO* _channel = nullptr;
    IntEvent OnEventRaised;

    // Runs the authored list with the channel's value.
    void Respond(int32_t value);

    // Subscribes to the channel.
    void OnEnable() override;
    // Takes the subscription off the channel it was made on.
    void OnDisable() override;

private:
    IntEventChannelSO* _subscribed = nullptr;
};
