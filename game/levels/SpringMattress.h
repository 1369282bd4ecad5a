#pragma once
// The bonus runner's launch pad: springs when the run starts.
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"

class SpringMattress : public eng::Component {
public:
    // Finds the animator on its own object.
    void OnCreate() override;
    // Fires the "Jump" trigger.
    void Bounce();

private:
    eng::Ref<eng::Animator> _animator;
};
