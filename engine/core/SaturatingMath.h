#pragma once
// Integer sums that stop at the type's limits instead of overflowing: balances and counters read
// from files can sit anywhere in range, and a wrapped sum would turn a fortune into a debt.
#include <cstdint>
#include <limits>

namespace eng {

inline int64_t AddSaturated(int64_t a, int64_t b) {
    int64_t sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

inline int32_t AddSaturated(int32_t a, int32_t b) {
    int32_t sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

inline int64_t MultiplySaturated(int64_t a, int64_t b) {
    int64_t product;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) == (b < 0) ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace eng
