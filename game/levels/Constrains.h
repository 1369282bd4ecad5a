#pragma once
// Fixed sizes of the level catalogue.

struct Constrains {
    // Levels per catalogue group; the last of each group is the bonus level.
    static constexpr int CountLevelPerGroup = 5;
};
