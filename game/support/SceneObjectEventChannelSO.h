#pragma once
// A channel carrying a scene object.
#include "engine/core/DataAsset.h"
#include "engine/core/Event.h"

namespace eng {
class SceneObject;
}

class SceneObjectEventChannelSO : public eng::DataAsset {
public:
    // Subscribers add their handler keyed by themselves while they are enabled.
    eng::Event<eng::SceneObject*> OnEventRaised;

    // Calls every subscriber in subscription order; with none, nothing happens.
    void RaiseEvent(eng::SceneObject* value);
    // Lets a raiser that must warn about an unheard event check first.
    bool HasSubscribers() const { return !OnEventRaised.Empty(); }
};
