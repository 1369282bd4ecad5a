/*
 * Both paths end in Combine: a positive delay puts a routine's wait in front of it, while zero or
 * less merges at once inside OnStart.
 */
#include "game/support/StaticBatchingInStart.h"

#include "engine/core/SceneObject.h"
#include "engine/render/StaticBatch.h"

void StaticBatchingInStart::OnStart() {
    if (_delayStart > 0.0f)
        StartRoutine(IE_Combine());
    else
        Combine();
}

eng::Routine StaticBatchingInStart::IE_Combine() {
    co_await eng::WaitForSeconds(_delayStart);
    Combine();
}

void StaticBatchingInStart::Combine() { eng::StaticBatch::Combine(Owner()); }
