#pragma once
// A state behaviour that draws a fresh variant each time its state is entered: sets the animator's
// integer `parameterName` to a random value from `minValue` to `maxValue`, both included, from the
// runtime's shared generator.
#include "engine/anim/StateMachineBehaviour.h"

#include <string>

class SBMRandomInt : public eng::StateMachineBehaviour {
public:
    std::string parameterName = "RandomInt";
    int minValue = 0;
    int maxValue = 1;

    void OnStateEnter(eng::Animator& animator) override;
};
