/*
 * Forwards the raised pointer to OnEventRaised as it is, null included.
 */
#include "game/support/SceneObjectEventChannelSO.h"

void SceneObjectEventChannelSO::RaiseEvent(eng::SceneObject* value) { OnEventRaised.Invoke(value); }
