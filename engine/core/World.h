#pragma once
// Owns every scene object of a runtime and dispatches the component lifecycle (see Component.h).
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace eng {

class Scene;
class RoutineScheduler;

class World {
public:
    explicit World(RoutineScheduler& routines);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    SceneObject* CreateObject(const std::string& name, Scene* scene, Transform* parent = nullptr);
    void Destroy(SceneObject* object, double delay, double now);
    void Destroy(Component* component);
    // Destroys every object of the scene now (used when the scene is unloaded).
    void DestroySceneObjects(const Scene& scene);
    void DestroyAll();

    // While a batch is open (a scene being built), new components wait and all get OnCreate and
    // OnEnable when it closes, so every object of a scene exists before any of them wakes.
    void BeginBatch() { ++_batchDepth; }
    void EndBatch();

    // Frame phases, called by the runtime in its frame order.
    void BeginFrame() {
        ++_frame;
        _inFrame = true;
    }
    void EndFrame() { _inFrame = false; }
    // The frame a request made now belongs to: between frames, the coming one.
    uint64_t RequestFrame() const { return _inFrame ? _frame : _frame + 1; }
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunGUI();
    void ApplicationPause(bool paused);
    // Runs delayed destroys that are due, then every pending destruction.
    void FlushDestroys(double now);

    uint64_t Frame() const { return _frame; }
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return _objects; }
    size_t LiveComponentCount() const { return _liveCount; }

    // The first enabled component of type T on an active object of a loaded scene, in creation order.
    template <class T> T* FindFirstActive() const {
        return FindFirstActive<T>([](const T&) { return true; });
    }
    // The first of them for which `pred` holds.
    template <class T, class Pred> T* FindFirstActive(Pred pred) const {
        for (const auto& object : _objects) {
            if (!IsFindable(*object)) continue;
            for (const auto& c : object->Components())
                if (c->Enabled() && !c->IsDestroyed())
                    if (T* t = dynamic_cast<T*>(c.get()); t && pred(*t)) return t;
        }
        return nullptr;
    }

    // The first of them on an object named `objectName`; names are compared before any cast.
    template <class T> T* FindFirstActiveOn(const std::string& objectName) const {
        for (const auto& object : _objects) {
            if (object->Name() != objectName || !IsFindable(*object)) continue;
            for (const auto& c : object->Components())
                if (c->Enabled() && !c->IsDestroyed())
                    if (T* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // All of them, in creation order.
    template <class T> std::vector<T*> FindAllActive() const {
        std::vector<T*> out;
        FindAllActive(out);
        return out;
    }
    // The same into `out`, emptied first: a caller that keeps the vector allocates nothing.
    template <class T> void FindAllActive(std::vector<T*>& out) const {
        out.clear();
        ForEachActive<T>([&out](T& t) { out.push_back(&t); });
    }
    // Visits them in the same order without collecting them; `visit` must not create or destroy
    // objects.
    template <class T, class Visit> void ForEachActive(Visit visit) const {
        for (const auto& object : _objects) {
            if (!IsFindable(*object)) continue;
            for (const auto& c : object->Components())
                if (c->Enabled() && !c->IsDestroyed())
                    if (T* t = dynamic_cast<T*>(c.get())) visit(*t);
        }
    }

private:
    friend class SceneObject;
    friend class Component;

    bool IsFindable(const SceneObject& object) const;
    void RunStarted(void (Component::*callback)());
    void ForgetPendingStart(Component& component);
    void OnAttached(Component& component);
    void OnActivationChanged(SceneObject& root);
    void Refresh(Component& component);
    void Disable(Component& component);
    void MarkDestroyed(SceneObject& object);
    void AddLive(Component& component);
    void RemoveLive(Component& component);
    void CompactLive();

    RoutineScheduler& _routines;
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<Component*> _live;  // enabled components in enable order; nulls are removed later
    size_t _liveCount = 0;
    bool _liveHoles = false;
    std::vector<Component*> _pendingStarts;
    std::vector<Component*> _startsScratch;
    struct ActivationScratch {
        std::vector<SceneObject*> subtree;
        std::vector<Ref<Component>> components;
    };
    std::deque<ActivationScratch> _activationScratch;  // a deque: deeper levels leave outer ones in place
    size_t _activationDepth = 0;
    std::vector<SceneObject*> _batchObjects;
    std::vector<Ref<SceneObject>> _pendingObjectDestroys;
    std::vector<Component*> _pendingComponentDestroys;
    struct DelayedDestroy {
        Ref<SceneObject> object;
        double time;
    };
    std::vector<DelayedDestroy> _delayedDestroys;
    int _batchDepth = 0;
    uint64_t _frame = 0;
    bool _inFrame = false;
    uint32_t _nextInstanceId = 1;
};

}  // namespace eng
