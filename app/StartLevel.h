#pragma once
// Puts the save's level index at the one the command line asked for, once the save is loaded and
// before the scene loader reads it for the first round.
#include "engine/core/Component.h"

#include <cstdint>

class StartLevel : public eng::Component {
public:
    int32_t level = 0;

    // Created after the data manager in the same scene, so its save is loaded by then.
    void OnCreate() override;
};
