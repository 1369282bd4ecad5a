#pragma once
// The procedural clips of the shared humanoid rig (Hips > Spine > Head and arms, Hips > legs; every
// bone at rest is identity, limbs hanging along -Y) and the controller every character plays.
// Clips are built once and shared; each call of a Make function gives a fresh controller.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class HumanoidClips {
public:
    using Clip = std::shared_ptr<const AnimationClip>;

    // The rig's bones, in the channel order every humanoid clip uses.
    static const std::vector<std::string>& BoneNames();

    static Clip Idle();      // breathing, loop
    static Clip Walk();      // 0.9 s loop, "FootStep" at each foot contact (left at 0.25, right at 0.75)
    static Clip Falling();   // flailing, loop
    static Clip LookDown();  // peering over an edge, loop
    static Clip Dance();     // loop
    static Clip Scared();    // cowering and trembling, loop
    static Clip Cheer(int variant);  // 0: arms pumping, 1: fist pump, 2: hop and clap; once each
    static Clip Jump();              // crouch, leap, land; once

    // Parameters "Speed", "RandomInt", "IsFalling" and the triggers "Jump", "Cheer", "Dance",
    // "Scared"; states Idle (default), Walk, Falling, LookDown, Dance, Scared, Cheer1..Cheer3, Jump.
    // "Cheer" plays the variant "RandomInt" names (Cheer1 for 0 or any other value); Jump and the
    // cheers go back to Idle when they end.
    static std::shared_ptr<AnimatorController> MakeController();

    // A rest state "Idle" and a state named after `triggerName` playing `clip`, entered from any
    // state when the trigger fires; a clip that does not loop goes back to Idle when it ends.
    static std::shared_ptr<AnimatorController> MakeTriggerController(const std::string& triggerName,
                                                                     Clip clip);
};

}  // namespace eng
