#pragma once
// The authored state machine an Animator plays: parameters with their defaults, states with their
// clips and behaviours, and the transitions between them. Shared by every animator that uses it;
// finish building it before handing it to one (animators resolve its names when it is set).
#include "engine/anim/AnimationClip.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/DataAsset.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { TriggerSet, BoolEquals, IntEquals, IntNotEqual, FloatGreater, FloatLess };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::TriggerSet;
    std::string parameter;
    float threshold = 0.0f;  // FloatGreater, FloatLess
    int intValue = 0;        // IntEquals, IntNotEqual
    bool boolValue = true;   // BoolEquals

    static AnimatorCondition Trigger(std::string parameter);
    static AnimatorCondition BoolEquals(std::string parameter, bool value);
    static AnimatorCondition IntEquals(std::string parameter, int value);
    static AnimatorCondition IntNotEqual(std::string parameter, int value);
    static AnimatorCondition FloatGreater(std::string parameter, float threshold);
    static AnimatorCondition FloatLess(std::string parameter, float threshold);
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    float duration = 0.0f;                      // cross-fade, seconds; 0 switches at once
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalised time of `from` (of the current state for any-state ones)
    // Any-state transitions only: whether one may restart the state it leads to.
    bool canTransitionToSelf = false;

    bool FromAnyState() const { return from.empty(); }
    AnimatorTransition& When(AnimatorCondition condition);
    AnimatorTransition& WithExitTime(float normalizedTime);
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // none: every bone at rest, one second per cycle
    float speed = 1.0f;
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
};

class AnimatorController : public DataAsset {
public:
    // Deques, so the references the Add functions return stay valid as more are added.
    std::deque<AnimatorParameter> parameters;
    std::deque<AnimatorState> states;
    std::deque<AnimatorTransition> transitions;  // checked in this order, any-state ones first
    std::string defaultState;                    // empty: the first state

    AnimatorParameter& AddFloat(const std::string& name, float defaultValue = 0.0f);
    AnimatorParameter& AddInt(const std::string& name, int defaultValue = 0);
    AnimatorParameter& AddBool(const std::string& name, bool defaultValue = false);
    AnimatorParameter& AddTrigger(const std::string& name);

    AnimatorState& AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip,
                            float speed = 1.0f);
    AnimatorTransition& AddTransition(const std::string& from, const std::string& to, float duration = 0.0f);
    AnimatorTransition& AddAnyStateTransition(const std::string& to, float duration = 0.0f);

    AnimatorState* FindState(const std::string& name);
    const AnimatorState* FindState(const std::string& name) const;
    const AnimatorParameter* FindParameter(const std::string& name) const;
};

}  // namespace eng
