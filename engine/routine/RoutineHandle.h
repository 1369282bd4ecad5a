#pragma once
// Identifies one running routine on the scheduler; stale handles are ignored.
#include <cstdint>

namespace eng {

struct RoutineHandle {
    uint32_t slot = UINT32_MAX;
    uint32_t generation = 0;
    bool IsValid() const { return slot != UINT32_MAX; }
};

}  // namespace eng
