/*
 * Draws from an inclusive range in one of three ways, so that no bound overflows an int.
 */
#include "game/support/SBMRandomInt.h"

#include "engine/anim/Animator.h"
#include "engine/core/Rng.h"

#include <limits>

void SBMRandomInt::OnStateEnter(eng::Animator& animator) {
    int value;
    // Range excludes its upper bound, so 0 to 1 is drawn as Range(0, 2). At the largest int that +
    // 1 would overflow, so the range is moved down by one and the result back up; the full int
    // range takes raw bits instead.
    if (maxValue < std::numeric_limits<int>::max())
        value = eng::Random::Range(minValue, maxValue + 1);
    else if (minValue > std::numeric_limits<int>::min())
        value = eng::Random::Range(minValue - 1, maxValue) + 1;  // the top value has no exclusive bound
    else
        value = static_cast<int>(eng::Random::Shared().NextUInt());
    animator.SetInteger(parameterName, value);
}
