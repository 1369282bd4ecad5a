/*
 * Builds the pieces of an animation state machine and looks them up by name. The condition
 * factories set the operand their mode needs and leave the others at their defaults. The Add
 * functions append to the controller's deques and return the new element for further setup, as in
 * AddTransition("Idle", "Run", 0.2f).When(...).WithExitTime(0.75f). Names are stored unchecked, so
 * a transition can be added before the states it joins.
 */
#include "engine/anim/AnimatorController.h"

namespace eng {

AnimatorCondition AnimatorCondition::Trigger(std::string parameter) {
    AnimatorCondition c;
    c.mode = AnimatorConditionMode::TriggerSet;
    c.parameter = std::move(parameter);
    return c;
}

AnimatorCondition AnimatorCondition::BoolEquals(std::string parameter, bool value) {
    AnimatorCondition c;
    c.mode = AnimatorConditionMode::BoolEquals;
    c.parameter = std::move(parameter);
    c.boolValue = value;
    return c;
}

AnimatorCondition AnimatorCondition::IntEquals(std::string parameter, int value) {
    AnimatorCondition c;
    c.mode = AnimatorConditionMode::IntEquals;
    c.parameter = std::move(parameter);
    c.intValue = value;
    return c;
}

// IntEquals fills the name and value; the mode must be overwritten after that call, or the test
// would stay an equality.
AnimatorCondition AnimatorCondition::IntNotEqual(std::string parameter, int value) {
    AnimatorCondition c = IntEquals(std::move(parameter), value);
    c.mode = AnimatorConditionMode::IntNotEqual;
    return c;
}

AnimatorCondition AnimatorCondition::FloatGreater(std::string parameter, float threshold) {
    AnimatorCondition c;
    c.mode = AnimatorConditionMode::FloatGreater;
    c.parameter = std::move(parameter);
    c.threshold = threshold;
    return c;
}

AnimatorCondition AnimatorCondition::FloatLess(std::string parameter, float threshold) {
    AnimatorCondition c = FloatGreater(std::move(parameter), threshold);
    c.mode = AnimatorConditionMode::FloatLess;
    return c;
}

AnimatorTransition& AnimatorTransition::When(AnimatorCondition condition) {
    conditions.push_back(std::move(condition));
    return *this;
}

// Sets the flag as well, since exitTime is 1 by default and cannot show whether an exit time was
// asked for. For a 2-second clip at speed 1, 0.75 means 1.5 seconds in.
AnimatorTransition& AnimatorTransition::WithExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

AnimatorParameter& AnimatorController::AddFloat(const std::string& name, float defaultValue) {
    AnimatorParameter& p = parameters.emplace_back();
    p.name = name;
    p.type = AnimatorParameterType::Float;
    p.defaultFloat = defaultValue;
    return p;
}

AnimatorParameter& AnimatorController::AddInt(const std::string& name, int defaultValue) {
    AnimatorParameter& p = parameters.emplace_back();
    p.name = name;
    p.type = AnimatorParameterType::Int;
    p.defaultInt = defaultValue;
    return p;
}

AnimatorParameter& AnimatorController::AddBool(const std::string& name, bool defaultValue) {
    AnimatorParameter& p = parameters.emplace_back();
    p.name = name;
    p.type = AnimatorParameterType::Bool;
    p.defaultBool = defaultValue;
    return p;
}

// Takes no default value, so the default fields keep their zero and false.
AnimatorParameter& AnimatorController::AddTrigger(const std::string& name) {
    AnimatorParameter& p = parameters.emplace_back();
    p.name = name;
    p.type = AnimatorParameterType::Trigger;
    return p;
}

AnimatorState& AnimatorController::AddState(const std::string& name,
                                            std::shared_ptr<const AnimationClip> clip, float speed) {
    AnimatorState& s = states.emplace_back();
    s.name = name;
    s.clip = std::move(clip);
    s.speed = speed;
    return s;
}

AnimatorTransition& AnimatorController::AddTransition(const std::string& from, const std::string& to,
                                                      float duration) {
    AnimatorTransition& t = transitions.emplace_back();
    t.from = from;
    t.to = to;
    t.duration = duration;
    return t;
}

// The empty source name is what FromAnyState tests for, so AddTransition with an empty `from`
// gives the same result.
AnimatorTransition& AnimatorController::AddAnyStateTransition(const std::string& to, float duration) {
    return AddTransition(std::string(), to, duration);
}

// Returns null when no state matches. The pointer refers to the element inside the deque:
// appending states keeps it valid, erasing that state does not.
AnimatorState* AnimatorController::FindState(const std::string& name) {
    for (AnimatorState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    for (const AnimatorState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// With duplicate names the earliest added parameter is returned and later ones stay hidden behind
// it.
const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
    for (const AnimatorParameter& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace eng
