/*
 * Passes a bool from raisers to the handlers subscribed at that moment.
 */
#include "game/support/BoolEventChannelSO.h"

void BoolEventChannelSO::RaiseEvent(bool value) { OnEventRaised.Invoke(value); }

void BoolEventChannelSO::UnsubscribeAll() { OnEventRaised.Clear(); }
