#pragma once
// The footsteps of the walk: sits beside the character's animator and turns the walk clip's
// "FootStep" events into footstep sounds.
#include "engine/core/Component.h"

class PlayerAnimationEvent : public eng::Component {
public:
    // Listens to the animator on its own object.
    void OnEnable() override;
    void OnDisable() override;

    void FootStep();
};
