/*
 * Hands an int32 from raisers to the current subscribers.
 */
#include "game/support/IntEventChannelSO.h"

void IntEventChannelSO::RaiseEvent(int32_t value) { OnEventRaised.Invoke(value); }
