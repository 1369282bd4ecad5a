/*
 * Carries a component's requests to the world that its owner belongs to. Switching it on or off
 * goes through the world's Refresh, and routines and delayed calls go to the world's scheduler
 * under the component's own address, which is how StopAllRoutines finds them.
 */
#include "engine/core/Component.h"

#include "engine/core/Logger.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

namespace eng {

Transform& Component::GetTransform() const { return _owner->GetTransform(); }

std::string Component::TypeName() const { return ShortTypeName(typeid(*this)); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before an owner is set, only the flag is recorded.
    if (_owner) _owner->GetWorld().Refresh(*this);
}

// Reads _enabledNow, not _enabled: a component can be switched on while its object is inactive,
// and then this is false.
bool Component::IsActiveAndEnabled() const { return _enabledNow && !IsDestroyed(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled()) {
        Logger::Warning("Routine couldn't be started because " + TypeName() + " on '" + _owner->Name() +
                        "' is inactive or disabled");
        return {};
    }
    return _owner->GetWorld()._routines.Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) { _owner->GetWorld()._routines.Stop(handle); }

void Component::StopAllRoutines() { _owner->GetWorld()._routines.StopAllOwnedBy(this); }

namespace {
// The parameters are taken by value because the coroutine frame outlives the call to Invoke.
Routine InvokeAfter(std::function<void()> fn, float delay) {
    if (delay > 0.0f)
        co_await WaitForSeconds(delay);
    else
        co_await NextFrame();
    fn();
}
}  // namespace

RoutineHandle Component::Invoke(std::function<void()> fn, float delay) {
    return StartRoutine(InvokeAfter(std::move(fn), delay));
}

}  // namespace eng
