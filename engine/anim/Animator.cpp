/*
 * Plays the states of an AnimatorController on the transforms below its object. SetController
 * resolves the names of parameters, states and bones to indices, and the work of each frame runs
 * on those. OnUpdate advances the current state and the one fading out, noting the events they
 * pass, takes at most one transition, dispatches the events, then writes the blended pose and the
 * root motion. All states share one list of bone slots, so clips that drive different bones can be
 * blended slot by slot. Behaviours and listeners can call back into the animator, which is why the
 * controller is held alive around them.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Logger.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Where a state that has not played yet starts counting from, so an event or exit time at exactly 0
// is crossed by its first update.
constexpr double kBeforeStart = -1e-9;
// A frame at an extreme time scale plays at most this many cycles of a looping clip for events.
constexpr double kMaxCyclesPerFrame = 64.0;

// CurrentStateName returns a reference, so its empty answer needs an object that outlives the
// call.
const std::string kNoState;

// Depth first: a child's whole subtree is searched before its next sibling, and the first match
// wins. A destroyed child hides everything below it.
Transform* FindDescendant(const Transform& root, const std::string& name) {
    for (Transform* child : root.Children()) {
        if (child->Owner().IsDestroyed()) continue;
        if (child->Owner().Name() == name) return child;
        if (Transform* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

// Bind uses this to refuse a condition whose parameter exists under the right name but with
// another type.
AnimatorParameterType ExpectedType(AnimatorConditionMode mode) {
    switch (mode) {
    case AnimatorConditionMode::TriggerSet: return AnimatorParameterType::Trigger;
    case AnimatorConditionMode::BoolEquals: return AnimatorParameterType::Bool;
    case AnimatorConditionMode::IntEquals:
    case AnimatorConditionMode::IntNotEqual: return AnimatorParameterType::Int;
    case AnimatorConditionMode::FloatGreater:
    case AnimatorConditionMode::FloatLess: return AnimatorParameterType::Float;
    }
    return AnimatorParameterType::Float;
}

const char* KindName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
    }
    return "float";
}

void ResetBlend(std::vector<glm::quat>& rotation, std::vector<glm::vec3>& offset, size_t count) {
    rotation.assign(count, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    offset.assign(count, glm::vec3(0.0f));
}

}  // namespace

// --- Controller and bones ---------------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    std::shared_ptr<const AnimatorController> old = _controller;  // alive through the exit callbacks
    if (old) {
        // A fade from a frozen pose has no outgoing state left to exit: StartTransition exited it
        // when it froze the pose.
        if (_fading && !_fadeFromFrozen) ExitState(_previous.state);
        ExitState(_current.state);
    }
    _controller = std::move(controller);
    _fading = false;
    _fadeFromFrozen = false;
    _previous = Playing{};
    _current = Playing{};
    if (!_controller) {
        _parameters.clear();
        _transitions.clear();
        _stateSlots.clear();
        return;
    }
    // _controller must be set by now, because the lookups inside Bind read the member and not the
    // argument.
    Bind(*_controller);
    if (_controller->states.empty()) return;
    int start = 0;
    if (!_controller->defaultState.empty()) {
        start = FindStateIndex(_controller->defaultState);
        // An unknown default state has been warned about by the lookup, and the first state plays
        // instead.
        if (start < 0) start = 0;
    }
    _current.state = start;
    EnterState(start);
}

void Animator::Bind(const AnimatorController& controller) {
    // The parameters come first: FindParameter stops at the size of this list, so the conditions
    // bound below would find nothing in an empty one.
    _parameters.clear();
    // A trigger starts unset whatever its default says. The order matches the controller's list,
    // so one index serves both.
    for (const AnimatorParameter& p : controller.parameters)
        _parameters.push_back({p.type, p.defaultFloat, p.defaultInt,
                               p.type == AnimatorParameterType::Trigger ? false : p.defaultBool});

    _transitions.clear();
    for (const AnimatorTransition& t : controller.transitions) {
        Transition bound{t.FromAnyState() ? -1 : FindStateIndex(t.from),
                         FindStateIndex(t.to),
                         {},
                         t.duration,
                         t.hasExitTime,
                         t.exitTime,
                         t.canTransitionToSelf};
        // In a bound transition, -1 as the source means any state, but it is also what a failed
        // lookup returns. Asking the original transition tells the two apart.
        bool valid = bound.to >= 0 && (t.FromAnyState() || bound.from >= 0);
        for (const AnimatorCondition& c : t.conditions) {
            int p = FindParameter(c.parameter, ExpectedType(c.mode), KindName(ExpectedType(c.mode)));
            if (p < 0) valid = false;
            bound.conditions.push_back({c.mode, p, c.threshold, c.intValue, c.boolValue});
        }
        // Dropping a transition with an unresolved name means that ConditionsHold and
        // StartTransition can use its indices without checking them.
        if (valid) _transitions.push_back(std::move(bound));
    }

    // The slots are every bone any clip drives; bones found before keep their rest positions.
    std::vector<Slot> known = std::move(_slots);
    _slots.clear();
    _stateSlots.assign(controller.states.size(), {});
    for (size_t s = 0; s < controller.states.size(); ++s) {
        const AnimationClip* clip = controller.states[s].clip.get();
        if (!clip) continue;
        for (const std::string& bone : clip->Bones()) {
            auto it = std::find_if(_slots.begin(), _slots.end(),
                                   [&](const Slot& slot) { return slot.name == bone; });
            // For a bone not yet listed this is the size of the list, which is the index the slot
            // gets when it is pushed below: with three slots, the new one is 3.
            int index = static_cast<int>(it - _slots.begin());
            if (it == _slots.end()) {
                Slot slot;
                slot.name = bone;
                // The old slot is taken whole, with its positionDriven mark, so a bone that the
                // previous controller's clips moved returns to its rest position even if no new
                // clip offsets it.
                for (const Slot& k : known)
                    if (k.name == bone && k.bone) slot = k;
                _slots.push_back(std::move(slot));
            }
            // Pushed in the order of the clip's bones, so entry c is the slot of the clip's
            // channel c. SamplePose relies on this.
            _stateSlots[s].push_back(index);
        }
    }
    ResetBlend(_out.rotation, _out.offset, _slots.size());
    ResetBlend(_from.rotation, _from.offset, _slots.size());
    ResetBlend(_frozen.rotation, _frozen.offset, _slots.size());
    // The search of the hierarchy waits for the next OnUpdate.
    _bonesBound = false;
}

void Animator::BindBones() {
    // Set even if some bones are not found: their slots stay null, WritePose skips them, and no
    // new search is made until a controller is bound again.
    _bonesBound = true;
    for (Slot& slot : _slots) {
        Transform* found = FindDescendant(GetTransform(), slot.name);
        // A bone that is already bound may be in the middle of an animation, so its present
        // position must not be taken for its rest position.
        if (found != slot.bone.Get()) {
            slot.bone = found;
            slot.positionDriven = false;
            if (found) slot.restPosition = found->LocalPosition();
        }
    }
}

// Name and type must both match, so a parameter of another type is reported as absent. On -1 the
// setters do nothing and the getters return zero or false.
int Animator::FindParameter(std::string_view name, AnimatorParameterType type, const char* kind) const {
    if (_controller) {
        const auto& parameters = _controller->parameters;
        for (size_t i = 0; i < parameters.size() && i < _parameters.size(); ++i)
            if (parameters[i].name == name && parameters[i].type == type) return static_cast<int>(i);
    }
    WarnOnce("Animator on \"" + Owner().Name() + "\": no " + kind + " parameter \"" + std::string(name) +
             "\"");
    return -1;
}

int Animator::FindStateIndex(std::string_view name) const {
    if (_controller) {
        const auto& states = _controller->states;
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i].name == name) return static_cast<int>(i);
    }
    WarnOnce("Animator on \"" + Owner().Name() + "\": no state \"" + std::string(name) + "\"");
    return -1;
}

void Animator::WarnOnce(const std::string& message) const {
    // The text itself is the key: each distinct message is logged once per animator, even if the
    // failing call is made every frame.
    if (_warned.insert(message).second) Logger::Warning(message);
}

// --- Parameters -------------------------------------------------------------------------------------

void Animator::SetFloat(std::string_view name, float value) {
    int p = FindParameter(name, AnimatorParameterType::Float, "float");
    if (p >= 0) _parameters[static_cast<size_t>(p)].f = value;
}

void Animator::SetInteger(std::string_view name, int value) {
    int p = FindParameter(name, AnimatorParameterType::Int, "int");
    if (p >= 0) _parameters[static_cast<size_t>(p)].i = value;
}

void Animator::SetBool(std::string_view name, bool value) {
    int p = FindParameter(name, AnimatorParameterType::Bool, "bool");
    if (p >= 0) _parameters[static_cast<size_t>(p)].b = value;
}

void Animator::SetTrigger(std::string_view name) {
    int p = FindParameter(name, AnimatorParameterType::Trigger, "trigger");
    // Stays set until a transition that tests it is taken, ResetTrigger clears it or a controller
    // is bound.
    if (p >= 0) _parameters[static_cast<size_t>(p)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    int p = FindParameter(name, AnimatorParameterType::Trigger, "trigger");
    if (p >= 0) _parameters[static_cast<size_t>(p)].b = false;
}

float Animator::GetFloat(std::string_view name) const {
    int p = FindParameter(name, AnimatorParameterType::Float, "float");
    return p >= 0 ? _parameters[static_cast<size_t>(p)].f : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
    int p = FindParameter(name, AnimatorParameterType::Int, "int");
    return p >= 0 ? _parameters[static_cast<size_t>(p)].i : 0;
}

bool Animator::GetBool(std::string_view name) const {
    int p = FindParameter(name, AnimatorParameterType::Bool, "bool");
    return p >= 0 ? _parameters[static_cast<size_t>(p)].b : false;
}

// --- States and transitions -------------------------------------------------------------------------

void Animator::Play(std::string_view stateName) {
    int state = FindStateIndex(stateName);
    if (state < 0) return;
    if (_current.state == state) {
        if (_fading) FinishFade();  // already the destination: just drop what it faded from
        return;
    }
    StartTransition(state, 0.0f);
}

void Animator::CrossFade(std::string_view stateName, float duration) {
    int state = FindStateIndex(stateName);
    if (state >= 0) StartTransition(state, duration);
}

const std::string& Animator::CurrentStateName() const {
    if (!_controller || _current.state < 0) return kNoState;
    return _controller->states[static_cast<size_t>(_current.state)].name;
}

// Not wrapped for loops: 5 s into a clip of 2 s gives 2.5. A state without a clip counts in
// seconds.
float Animator::NormalizedTime() const {
    if (_current.state < 0) return 0.0f;
    return static_cast<float>(std::max(_current.time, 0.0) / StateLength(_current.state));
}

void Animator::EnterState(int state) {
    if (!_controller || state < 0) return;
    // A behaviour may set another controller, which could free the list this loop is walking. The
    // local reference keeps it alive.
    std::shared_ptr<const AnimatorController> hold = _controller;
    for (const auto& behaviour : hold->states[static_cast<size_t>(state)].behaviours)
        if (behaviour) behaviour->OnStateEnter(*this);
}

void Animator::ExitState(int state) {
    if (!_controller || state < 0) return;
    std::shared_ptr<const AnimatorController> hold = _controller;
    for (const auto& behaviour : hold->states[static_cast<size_t>(state)].behaviours)
        if (behaviour) behaviour->OnStateExit(*this);
}

void Animator::StartTransition(int to, float duration) {
    // Zero, negative and NaN durations all switch at once, so _fadeDuration is above zero wherever
    // the code divides by it.
    if (!(duration > 0.0f)) {
        bool fadedFromState = _fading && !_fadeFromFrozen;
        // Copied out because both records are overwritten before the exit callbacks run, so that
        // behaviours already see the new state as the current one.
        int previous = _previous.state, leaving = _current.state;
        _fading = false;
        _previous = Playing{};
        _current = Playing{to, 0.0, true};
        if (fadedFromState) ExitState(previous);
        ExitState(leaving);
        EnterState(to);
        return;
    }
    if (_fading || _current.state == to) {
        // A fade over a fade, or into the state itself, starts from the pose on screen.
        _frozen.rotation = _out.rotation;
        _frozen.offset = _out.offset;
        if (_fading && !_fadeFromFrozen) ExitState(_previous.state);
        ExitState(_current.state);
        _previous = Playing{};
        _fadeFromFrozen = true;
    } else {
        // The outgoing state keeps playing during the fade, and its exit callbacks wait until
        // FinishFade.
        _previous = _current;
        _fadeFromFrozen = false;
    }
    _fading = true;
    _fadeDuration = duration;
    _fadeElapsed = 0.0;
    _current = Playing{to, 0.0, true};
    EnterState(to);
}

void Animator::FinishFade() {
    // Taken before the fields are cleared, and the callback comes last, so a transition started by
    // a behaviour is not wiped out. ExitState ignores the -1 of a frozen source.
    int leaving = _fadeFromFrozen ? -1 : _previous.state;
    _fading = false;
    _fadeFromFrozen = false;
    _previous = Playing{};
    ExitState(leaving);
}

// All conditions must hold, and an empty list does, so a transition with only an exit time is
// taken as soon as that time is reached.
bool Animator::ConditionsHold(const Transition& t) const {
    for (const Condition& c : t.conditions) {
        const Parameter& p = _parameters[static_cast<size_t>(c.parameter)];
        bool holds = false;
        switch (c.mode) {
        case AnimatorConditionMode::TriggerSet: holds = p.b; break;
        case AnimatorConditionMode::BoolEquals: holds = p.b == c.boolValue; break;
        case AnimatorConditionMode::IntEquals: holds = p.i == c.intValue; break;
        case AnimatorConditionMode::IntNotEqual: holds = p.i != c.intValue; break;
        case AnimatorConditionMode::FloatGreater: holds = p.f > c.threshold; break;
        case AnimatorConditionMode::FloatLess: holds = p.f < c.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

// Works in cycles of the state. With a looping clip and an exit time of 0.75, a frame from 1.70 to
// 1.80 gives k = 1 and passes 1.75, so the exit is offered. The next frame, from 1.80 to 1.90,
// finds 1.75 behind it and has to wait for 2.75.
bool Animator::ExitTimeReached(const Transition& t, const Playing& playing, double previousTime) const {
    double length = StateLength(playing.state);
    double now = playing.time / length, before = previousTime / length;
    const AnimationClip* clip = _controller->states[static_cast<size_t>(playing.state)].clip.get();
    bool loops = !clip || clip->Loop();
    // Play time runs on past the end of a clip that does not loop, so the exit stays open and
    // conditions that are met later can still use it.
    if (!loops) return now >= t.exitTime;
    // A looping state offers its exit once per cycle, in the frame that passes the exit time.
    double e = t.exitTime - std::floor(t.exitTime);
    // An exit time of 1 has the fraction 0, which would open the exit at the very start. Kept as
    // 1, it opens at the end of the first cycle.
    if (t.exitTime >= 1.0f && e == 0.0) e = 1.0;
    double k = std::floor(now - e);
    return k >= 0.0 && e + k > before;
}

// Any-state transitions are tried first, then those of the current state, both in the controller's
// order. The first that qualifies is taken and ends the search.
void Animator::EvaluateTransitions(double previousTime) {
    for (int pass = 0; pass < 2; ++pass)
        for (const Transition& t : _transitions) {
            bool anyState = t.from < 0;
            if (pass == 0 ? !anyState : t.from != _current.state) continue;
            // Without this, an any-state transition on a bool that stays true would restart its
            // own target in every update.
            if (anyState && t.to == _current.state && !t.canTransitionToSelf) continue;
            if (t.hasExitTime && !ExitTimeReached(t, _current, previousTime)) continue;
            if (!ConditionsHold(t)) continue;
            // Cleared before the transition starts, so a trigger that a behaviour sets on entry
            // survives. Triggers of transitions not taken stay set.
            for (const Condition& c : t.conditions)
                if (c.mode == AnimatorConditionMode::TriggerSet)
                    _parameters[static_cast<size_t>(c.parameter)].b = false;
            StartTransition(t.to, t.duration);
            // Behaviours called by StartTransition may bind another controller and rebuild
            // _transitions, so neither t nor the loop may be used after it.
            return;
        }
}

// --- Playback ---------------------------------------------------------------------------------------

double Animator::StateLength(int state) const {
    const AnimationClip* clip = _controller->states[static_cast<size_t>(state)].clip.get();
    // A state without a clip acts as one second long, which keeps the divisions by this length
    // valid.
    return clip ? static_cast<double>(clip->Length()) : 1.0;
}

glm::vec3 Animator::Advance(Playing& playing, double dt) {
    const AnimatorState& state = _controller->states[static_cast<size_t>(playing.state)];
    double start = playing.time;
    // Only the events use the time just before the start, so that one at 0 is passed by the first
    // update. Root motion is measured from the real start time.
    double from = playing.fresh ? kBeforeStart : start;
    playing.time += dt * std::max(0.0f, state.speed);
    playing.fresh = false;
    CollectEvents(playing, from, playing.time);
    return state.clip ? state.clip->RootMotionDelta(start, playing.time) : glm::vec3(0.0f);
}

void Animator::CollectEvents(const Playing& playing, double from, double to) {
    const AnimationClip* clip = _controller->states[static_cast<size_t>(playing.state)].clip.get();
    // A frame that does not move the time passes no events, except the first of a state: it counts
    // from just before 0 and so fires an event at 0 even with a zero step.
    if (!clip || clip->Events().empty() || to <= from) return;
    double length = clip->Length();
    double n0 = from / length, n1 = to / length;
    // Cycle by cycle, so events crossed in one long frame still fire in the order they were passed.
    double firstCycle = std::floor(std::max(n0, 0.0));
    // A clip that does not loop has cycle 0 only, so nothing fires again after its end.
    double lastCycle = clip->Loop() ? std::min(std::floor(n1), firstCycle + kMaxCyclesPerFrame) : 0.0;
    for (double cycle = firstCycle; cycle <= lastCycle; cycle += 1.0)
        for (const AnimationEvent& e : clip->Events()) {
            double at = cycle + e.time;
            // Open at the start and closed at the end, so an event exactly on a frame boundary
            // fires once. From 0.9 to 2.3 cycles, an event at 0.25 fires at 1.25 and 2.25. Events
            // beyond kMaxEventsPerFrame are dropped.
            if (at > n0 && at <= n1 && _firedCount < kMaxEventsPerFrame)
                _firedEvents[_firedCount++] = &e.name;
        }
}

void Animator::SamplePose(const Playing& playing, Blend& out) {
    // Slots the clip does not drive stay at rest, so in a fade their bones blend to or from rest.
    std::fill(out.rotation.begin(), out.rotation.end(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    std::fill(out.offset.begin(), out.offset.end(), glm::vec3(0.0f));
    const AnimationClip* clip = _controller->states[static_cast<size_t>(playing.state)].clip.get();
    if (!clip) return;
    clip->Sample(std::max(playing.time, 0.0), _pose);
    const std::vector<int>& slots = _stateSlots[static_cast<size_t>(playing.state)];
    for (int channel = 0; channel < _pose.Count(); ++channel) {
        auto slot = static_cast<size_t>(slots[static_cast<size_t>(channel)]);
        const BonePose& bone = _pose[channel];
        out.rotation[slot] = bone.rotation;
        if (bone.hasOffset) {
            out.offset[slot] = bone.offset;
            // Not cleared when another clip plays: the position is then still written, which
            // brings the bone back to rest. A bone that no clip has offset keeps whatever position
            // it is given elsewhere.
            _slots[slot].positionDriven = true;
        }
    }
}

void Animator::WritePose() {
    SamplePose(_current, _out);
    if (_fading) {
        if (!_fadeFromFrozen) SamplePose(_previous, _from);
        const Blend& source = _fadeFromFrozen ? _frozen : _from;
        // A fade of 0.3 s that is 0.1 s old gives a weight of a third for the new state. In the
        // update that starts a fade the weight is 0, so the source pose is shown.
        float w = static_cast<float>(std::clamp(_fadeElapsed / _fadeDuration, 0.0, 1.0));
        for (size_t i = 0; i < _slots.size(); ++i) {
            _out.rotation[i] = glm::slerp(source.rotation[i], _out.rotation[i], w);
            _out.offset[i] = glm::mix(source.offset[i], _out.offset[i], w);
        }
    }
    // Rest rotations are identity, so a clip's rotation is the bone's local rotation.
    for (size_t i = 0; i < _slots.size(); ++i) {
        Transform* bone = _slots[i].bone.Get();
        if (!bone) continue;
        bone->SetLocalRotation(_out.rotation[i]);
        if (_slots[i].positionDriven) bone->SetLocalPosition(_slots[i].restPosition + _out.offset[i]);
    }
}

void Animator::OnUpdate() {
    std::shared_ptr<const AnimatorController> hold = _controller;  // event names live in its clips
    if (!hold || _current.state < 0) return;
    if (!_bonesBound) BindBones();

    double dt = static_cast<double>(Time::deltaTime()) * std::max(0.0f, speed);
    _firedCount = 0;
    // Read before Advance moves the time and clears the fresh mark, because the exit time test
    // needs both ends of the frame.
    double previousTime = _current.fresh ? kBeforeStart : _current.time;
    glm::vec3 motion = Advance(_current, dt);
    if (_fading) {
        // The outgoing state still fires its events during the fade, and they are queued after
        // those of the current state. A frozen pose adds neither events nor motion.
        glm::vec3 outgoing = _fadeFromFrozen ? glm::vec3(0.0f) : Advance(_previous, dt);
        _fadeElapsed += dt;
        float w = static_cast<float>(std::clamp(_fadeElapsed / _fadeDuration, 0.0, 1.0));
        motion = glm::mix(outgoing, motion, w);
        // Ended before the transitions are tried, so one taken in this same update fades from the
        // live state and not from a frozen pose.
        if (_fadeElapsed >= _fadeDuration) FinishFade();
    }
    EvaluateTransitions(previousTime);

    // Events passed in this frame are dispatched even if the transition just taken has left their
    // state.
    for (int i = 0; i < _firedCount; ++i) _listeners.Dispatch(*_firedEvents[i]);
    _firedCount = 0;
    // A listener may have switched this animator off or given it another controller.
    if (!IsActiveAndEnabled() || _controller != hold || _current.state < 0) return;

    WritePose();
    // The motion was gathered before the transitions ran, so it belongs to the states that played
    // during this frame, moved along the object's own axes.
    if (applyRootMotion && motion != glm::vec3(0.0f)) GetTransform().Translate(motion, Space::Self);
}

// --- Events -----------------------------------------------------------------------------------------

void Animator::AddEventListener(const std::string& eventName, const void* ownerKey,
                                std::function<void()> callback) {
    _listeners.Add(eventName, ownerKey, std::move(callback));
}

// A pointer to a component type selects this overload, because a conversion to a base class is
// preferred over one to void.
void Animator::AddEventListener(const std::string& eventName, const Component* owner,
                                std::function<void()> callback) {
    _listeners.Add(eventName, owner, std::move(callback));
}

void Animator::RemoveEventListeners(const void* ownerKey) { _listeners.Remove(ownerKey); }
void Animator::RemoveEventListeners(const Component* owner) { _listeners.Remove(owner); }

}  // namespace eng
