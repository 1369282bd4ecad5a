#pragma once
// Merges its object's hierarchy into static render batches a set time after it first runs, so the
// solids of a level that never move draw in a few calls (eng::StaticBatch).
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class StaticBatchingInStart : public eng::Component {
public:
    // Authored, seconds of game time; 0 merges before the first frame is drawn.
    float _delayStart = 0.0f;

    // Merges now, or starts the wait.
    void OnStart() override;

private:
    eng::Routine IE_Combine();
    void Combine();
};
