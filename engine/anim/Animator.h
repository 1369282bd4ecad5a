#pragma once
// Plays an AnimatorController on the bones under its object: keeps the parameter values, advances
// the current state on the scaled clock, takes the first transition whose conditions hold,
// cross-fades between the outgoing and incoming poses, writes the bones' local rotations (and the
// offsets clips give) and fires the clips' events to listeners.
//
// Bones are found by name among the object's descendants on the first update after a controller is
// set, and kept as Refs. A disabled animator leaves the bones alone; parameters and the current
// state survive a disable. Unknown parameter or state names log one warning each and do nothing.
#include "engine/anim/AnimationPose.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorEventListeners.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace eng {

class Animator final : public Component {
public:
    // When on, a clip's root displacement moves this object (along its own axes).
    bool applyRootMotion = false;
    // Playback rate of every state; negative values count as 0.
    float speed = 1.0f;

    // Resets the parameters to their defaults and enters the default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }
    // Finds the bones again, e.g. after the rig under this object was rebuilt.
    void Rebind() { _bonesBound = false; }

    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    // Jumps to the state now, without a fade; a state already playing (and not fading in) goes on.
    void Play(std::string_view stateName);
    // Fades from the current pose into the state, restarted, over `duration` seconds.
    void CrossFade(std::string_view stateName, float duration);
    // The state playing, or being faded into; empty without a controller.
    const std::string& CurrentStateName() const;
    // Play time of that state over its clip's length (1 per cycle, growing past 1 as it loops).
    float NormalizedTime() const;
    bool IsInTransition() const { return _fading; }

    // Clip events by name. A component owner is checked for liveness; take listeners off with
    // RemoveEventListeners(owner), which any other owner must call before it goes away.
    void AddEventListener(const std::string& eventName, const void* ownerKey, std::function<void()> callback);
    void AddEventListener(const std::string& eventName, const Component* owner,
                          std::function<void()> callback);
    void RemoveEventListeners(const void* ownerKey);
    void RemoveEventListeners(const Component* owner);

    // Advances the states, takes a transition, fires the events crossed, then poses the bones.
    void OnUpdate() override;

private:
    struct Parameter {
        AnimatorParameterType type;
        float f;
        int i;
        bool b;
    };
    struct Condition {
        AnimatorConditionMode mode;
        int parameter;
        float threshold;
        int intValue;
        bool boolValue;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::vector<Condition> conditions;
        float duration;
        bool hasExitTime;
        float exitTime;
        bool canTransitionToSelf;
    };
    // One bone any of the controller's clips drives.
    struct Slot {
        std::string name;
        Ref<Transform> bone;
        glm::vec3 restPosition{0.0f};
        bool positionDriven = false;  // some clip gave it an offset: its position is written too
    };
    struct Playing {
        int state = -1;
        double time = 0.0;  // seconds since the state began, at the state's own speed
        bool fresh = true;  // nothing played yet: an event at time 0 still counts as crossed
    };
    struct Blend {
        std::vector<glm::quat> rotation;
        std::vector<glm::vec3> offset;
    };

    void Bind(const AnimatorController& controller);
    void BindBones();
    int FindParameter(std::string_view name, AnimatorParameterType type, const char* kind) const;
    int FindStateIndex(std::string_view name) const;
    void WarnOnce(const std::string& message) const;

    void EnterState(int state);
    void ExitState(int state);
    void StartTransition(int to, float duration);
    void FinishFade();
    bool ConditionsHold(const Transition& t) const;
    bool ExitTimeReached(const Transition& t, const Playing& playing, double previousTime) const;
    void EvaluateTransitions(double previousTime);

    double StateLength(int state) const;
    glm::vec3 Advance(Playing& playing, double dt);
    void CollectEvents(const Playing& playing, double from, double to);
    void SamplePose(const Playing& playing, Blend& out);
    void WritePose();

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<Parameter> _parameters;
    std::vector<Transition> _transitions;
    std::vector<Slot> _slots;
    std::vector<std::vector<int>> _stateSlots;  // per state: clip channel -> slot
    bool _bonesBound = false;

    Playing _current;   // the state in control; the destination of a fade
    Playing _previous;  // the state faded out of, unless the fade starts from a frozen pose
    bool _fading = false;
    bool _fadeFromFrozen = false;
    double _fadeDuration = 0.0;
    double _fadeElapsed = 0.0;

    AnimationPose _pose;
    Blend _out;     // the pose last written
    Blend _from;    // the outgoing state's pose during a fade
    Blend _frozen;  // the pose at the moment a fade began over another fade

    static constexpr int kMaxEventsPerFrame = 32;
    const std::string* _firedEvents[kMaxEventsPerFrame] = {};
    int _firedCount = 0;
    AnimatorEventListeners _listeners;

    mutable std::unordered_set<std::string> _warned;
};

}  // namespace eng
