/*
 * Picks the seconds of a fall that its clip shows.
 */
#include "app/ClipSpan.h"

#include <algorithm>

ClipSpan ClipSpan::Of(double length, double bestBreak) {
    ClipSpan span{0.0, std::max(0.0, length)};
    if (span.to > kLongestWholeFall) {
        // A 40 s fall with its best break at 38 gives 33, clamped to 30: the clip runs 30 to 40.
        span.from = std::clamp(bestBreak - kCutLength / 2.0, 0.0, span.to - kCutLength);
        span.to = span.from + kCutLength;
    }
    return span;
}
