#pragma once
// A channel carrying a transform.
#include "engine/core/Event.h"
#include "game/support/EventChannelBaseSO.h"

namespace eng {
class Transform;
}

class TransformEventChannelSO : public EventChannelBaseSO {
public:
    // Subscribers add their handler keyed by themselves while they are enabled.
    eng::Event<eng::Transform*> OnEventRaised;

    // Calls every subscriber in subscription order; with none, nothing happens.
    void RaiseEvent(eng::Transform* value);
    // Lets a raiser that must warn about an unheard event check first.
    bool HasSubscribers() const { return !OnEventRaised.Empty(); }
};
