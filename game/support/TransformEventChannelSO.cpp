/*
 * Forwards the raised transform pointer to OnEventRaised as it is, null included.
 */
#include "game/support/TransformEventChannelSO.h"

void TransformEventChannelSO::RaiseEvent(eng::Transform* value) { OnEventRaised.Invoke(value); }
