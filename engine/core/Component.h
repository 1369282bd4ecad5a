#pragma once
// Base of every behaviour attached to a scene object.
//
// Lifecycle, each callback once per event, in this order:
//   OnCreate     when added to an object that is active in the hierarchy, otherwise at the object's
//                first activation; before anything else.
//   OnEnable     right after OnCreate when the component is enabled, and again on every re-enable.
//   OnStart      once, in the first frame that begins after the first OnEnable, after that frame's
//                fixed steps and before its OnUpdate. Components created during a callback therefore
//                start on the next frame.
//   OnFixedUpdate once per fixed step (0.02 s of scaled time), only after OnStart.
//   OnUpdate     once per frame, after OnStart.
//   OnLateUpdate once per frame, after every OnUpdate, routine, Invoke and tween of the frame.
//   OnDisable    when disabled, when its object is deactivated, and before OnDestroy if enabled.
//   OnDestroy    at the end of the frame in which the component or its object was destroyed; only
//                if OnCreate ran.
//   OnApplicationPause(bool) when the app goes to or comes back from the background.
//   OnGUI        once per immediate-mode interface pass.
// Disabling a component or deactivating its object stops its routines and pending Invokes.
#include "engine/core/Life.h"
#include "engine/core/Ref.h"
#include "engine/routine/RoutineHandle.h"

#include <functional>
#include <string>

namespace eng {

class SceneObject;
class Transform;
class Routine;
class World;
class Collision;
class Collider;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;

    SceneObject& Owner() const { return *_owner; }
    Transform& GetTransform() const;
    const Life& GetLife() const { return _life; }
    // Type name used by logs and the panel registry: the class name without namespaces.
    virtual std::string TypeName() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return _destroyPending || !_life.Alive(); }

    // Routines run on the runtime's scheduler and die with this component (or when it is disabled).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Calls fn after `delay` seconds of game time; a delay of 0 runs it on a later frame.
    RoutineHandle Invoke(std::function<void()> fn, float delay);

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFixedUpdate() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnGUI() {}

protected:
    // Copying a component copies the fields of the derived class only; the engine's own state
    // (owner, lifecycle flags, routines) stays with each instance.
    Component& operator=(const Component&) { return *this; }

private:
    friend class World;
    friend class SceneObject;

    SceneObject* _owner = nullptr;
    Life _life = Life::Make();
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _startQueued = false;
    bool _enabledNow = false;  // OnEnable ran and OnDisable has not yet
    bool _destroyPending = false;
    uint64_t _enableFrame = 0;
    int _updateSlot = -1;
};

}  // namespace eng
