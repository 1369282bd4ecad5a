/*
 * Grants the single slot of a way first come, first served, and keeps refused kinds in a list
 * without duplicates until they are granted or dropped.
 */
#include "game/flow/InterruptionQueue.h"

#include "engine/core/AssetRegistry.h"
#include "engine/core/Runtime.h"

#include <algorithm>

InterruptionQueue* InterruptionQueue::Current() {
    eng::Runtime* runtime = eng::Runtime::Current();
    return runtime ? runtime->Assets().GetOrCreate<InterruptionQueue>("InterruptionQueue") : nullptr;
}

void InterruptionQueue::NextWay() { _taken = false; }

bool InterruptionQueue::Ask(Kind kind) {
    // The holder may ask again and still gets true. With Interstitial holding the slot, RateUs is
    // refused and owed; after NextWay its next Ask is granted and the owed entry goes.
    if (_taken && _holder != kind) {
        if (!IsOwed(kind)) _owed.push_back(kind);
        return false;
    }
    _taken = true;
    _holder = kind;
    Drop(kind);
    return true;
}

void InterruptionQueue::Release(Kind kind) {
    if (_taken && _holder == kind) _taken = false;
}

bool InterruptionQueue::IsOwed(Kind kind) const {
    return std::find(_owed.begin(), _owed.end(), kind) != _owed.end();
}

void InterruptionQueue::Drop(Kind kind) { _owed.erase(std::remove(_owed.begin(), _owed.end(), kind), _owed.end()); }

bool InterruptionQueue::FirstTimeOn(const std::string& day) {
    if (_greetedOn == day) return false;
    _greetedOn = day;
    return true;
}
