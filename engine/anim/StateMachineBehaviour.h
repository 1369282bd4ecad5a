#pragma once
// Logic attached to an animator state, told when an animator enters and leaves that state. One
// instance lives in the shared controller and serves every animator that uses it, so keep
// per-animator data on the animator (its parameters), not in the behaviour.
namespace eng {

class Animator;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    // When the state starts playing: at once for Play, at the start of the cross-fade otherwise.
    virtual void OnStateEnter(Animator&) {}
    // When the state stops playing: at once for Play, at the end of the cross-fade out of it, or when
    // a newer fade cuts that one short.
    virtual void OnStateExit(Animator&) {}
};

}  // namespace eng
