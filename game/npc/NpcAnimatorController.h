#pragma once
// The animation controller every NPC plays: one state per mood, each entered from any state by
// the trigger of its name ("Idle", "Walk", "LookDown", "Dance", "Scared", "Fall").
#include "engine/anim/AnimatorController.h"

#include <memory>

class NpcAnimatorController {
public:
    static std::shared_ptr<eng::AnimatorController> Make();
};
