/*
 * Raising carries no value, so handlers learn only that it happened.
 */
#include "game/support/VoidEventChannelSO.h"

void VoidEventChannelSO::RaiseEvent() { OnEventRaised.Invoke(); }
