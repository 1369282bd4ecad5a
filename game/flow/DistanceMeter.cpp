/*
 * Turns two heights and a level into fall progress and a displayed distance.
 */
#include "game/flow/DistanceMeter.h"

#include <algorithm>

DistanceMeter DistanceMeter::Compute(float rootHeight, float spawnHeight, int32_t level) {
    DistanceMeter meter;
    meter.progress = std::clamp(1.0f - rootHeight / spawnHeight, 0.0f, 1.0f);
    meter.meters = static_cast<int32_t>((1.0f - meter.progress) * static_cast<float>(10 * level + 300));
    // The number shown jumps from 51 to 45 here and reaches 0 with 5 still left.
    if (meter.meters <= 50) {
        meter.meters = std::max(meter.meters - 5, 0);
        meter.red = true;
    }
    return meter;
}
