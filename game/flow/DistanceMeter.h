#pragma once
// The numbers of the distance meter: how far down the fall is, and the metres left to show.
#include <cstdint>
#include <string>

struct DistanceMeter {
    float progress = 0.0f;  // 0 at the spawn height, 1 at the ground
    int32_t meters = 0;
    bool red = false;  // the last 50 m

    // `rootHeight` of the ragdoll's root and `spawnHeight` of the spawn point, in metres above the
    // ground at 0. A level counts as 300 m on the first level and 10 m more on each later one.
    static DistanceMeter Compute(float rootHeight, float spawnHeight, int32_t level);
    std::string Text() const { return std::to_string(meters) + "m"; }
};
