#pragma once
// The corner of the screen the cross-promotion button sits in.
#include <cstdint>

enum class CrossPromotionPosition : int32_t { TopLeft = 0, BottomLeft = 1, TopRight = 2, BottomRight = 3 };
