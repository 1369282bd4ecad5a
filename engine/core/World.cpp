/*
 * Drives components through creation, enabling, start, per-frame callbacks and destruction.
 * Refresh compares a component's flags with its current state and makes the missing transition;
 * attaching, activation changes and closing a batch all lead there. Enabled components sit in
 * _live, which the frame passes walk by index, and wait in _pendingStarts until RunStarts. Destroy
 * only marks and queues; FlushDestroys runs the last callbacks and frees the memory. Callbacks may
 * re-enter this class, so lists are swapped out, walked by index or held through Ref.
 */
#include "engine/core/World.h"

#include "engine/core/Scene.h"
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

namespace eng {

namespace {

// Depth first, with a parent ahead of its children.
void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform().Children()) CollectSubtree(child->Owner(), out);
}

}  // namespace

World::World(RoutineScheduler& routines) : _routines(routines) {}

World::~World() { DestroyAll(); }

SceneObject* World::CreateObject(const std::string& name, Scene* scene, Transform* parent) {
    auto owned = std::make_unique<SceneObject>(*this, name, scene);
    SceneObject* object = owned.get();
    object->_instanceId = _nextInstanceId++;
    _objects.push_back(std::move(owned));
    // The local pose is kept, so a new object appears at its parent's place.
    if (parent) object->GetTransform().SetParent(parent, false);
    return object;
}

bool World::IsFindable(const SceneObject& object) const {
    return !object.IsDestroyed() && object.GetScene() && object.GetScene()->IsLoaded() &&
           object.ActiveInHierarchy();
}

void World::OnAttached(Component& component) {
    // Only the owner is noted, once; EndBatch then refreshes its components together.
    if (_batchDepth > 0) {
        SceneObject* owner = &component.Owner();
        if (std::find(_batchObjects.begin(), _batchObjects.end(), owner) == _batchObjects.end())
            _batchObjects.push_back(owner);
        return;
    }
    Refresh(component);
}

void World::EndBatch() {
    // Batches nest, and only closing the outermost one wakes the components.
    if (--_batchDepth > 0) return;
    std::vector<SceneObject*> objects;
    // Emptied before any callback runs, so a batch opened by a callback starts with its own list.
    objects.swap(_batchObjects);
    for (SceneObject* object : objects) {
        // Components are added while we walk: take them by index.
        for (size_t i = 0; i < object->_components.size(); ++i) Refresh(*object->_components[i]);
    }
}

void World::OnActivationChanged(SceneObject& root) {
    if (_batchDepth > 0) {
        if (std::find(_batchObjects.begin(), _batchObjects.end(), &root) == _batchObjects.end())
            _batchObjects.push_back(&root);
        return;
    }
    // Lists per nesting level (callbacks may switch objects too), kept so that showing and hiding
    // objects during play allocates nothing.
    if (_activationScratch.size() <= _activationDepth) _activationScratch.emplace_back();
    ActivationScratch& scratch = _activationScratch[_activationDepth];
    scratch.subtree.clear();
    scratch.components.clear();
    CollectSubtree(root, scratch.subtree);
    // Held through Ref, since a callback may free a component later in the list.
    for (SceneObject* object : scratch.subtree)
        for (const auto& c : object->_components) scratch.components.emplace_back(c.get());
    // A nested call made by a callback now takes the next scratch entry instead of clearing this
    // one.
    ++_activationDepth;
    for (size_t i = 0; i < scratch.components.size(); ++i)
        if (Component* component = scratch.components[i].Get()) Refresh(*component);
    --_activationDepth;
    scratch.components.clear();
}

// Can be called repeatedly: a component already in the right state is left alone. OnCreate waits
// until the owner is first active in the hierarchy, even if the component itself is disabled.
void World::Refresh(Component& c) {
    SceneObject& owner = c.Owner();
    if (c._destroyPending || owner._destroyPending) return;
    if (!owner.ActiveInHierarchy()) {
        Disable(c);
        return;
    }
    // Kept separately because OnCreate may destroy the component, after which its own fields must
    // not be read.
    Life life = c.GetLife();
    if (!c._created) {
        c._created = true;
        c.OnCreate();
        if (!life.Alive() || c._destroyPending) return;
    }
    // Checked again because OnCreate may have disabled the component or switched off its object.
    bool shouldRun = c._enabled && owner.ActiveInHierarchy() && !owner._destroyPending;
    if (shouldRun && !c._enabledNow) {
        // Set before OnEnable, so a nested Refresh does not enable it a second time.
        c._enabledNow = true;
        AddLive(c);
        if (!c._started && !c._startQueued) {
            c._startQueued = true;
            // RunStarts compares this with the current frame: enabled in frame 7, started in frame
            // 8 at the earliest.
            c._enableFrame = _frame;
            _pendingStarts.push_back(&c);
        }
        c.OnEnable();
    } else if (!shouldRun) {
        Disable(c);
    }
}

void World::Disable(Component& c) {
    if (!c._enabledNow) return;
    // Cleared first, so a nested call from OnDisable returns at once.
    c._enabledNow = false;
    RemoveLive(c);
    _routines.StopAllOwnedBy(&c);
    c.OnDisable();
}

void World::AddLive(Component& c) {
    c._updateSlot = static_cast<int>(_live.size());
    _live.push_back(&c);
    ++_liveCount;
}

void World::RemoveLive(Component& c) {
    if (c._updateSlot < 0) return;
    // The slot is emptied rather than erased, because a pass may be walking _live by index.
    _live[c._updateSlot] = nullptr;
    c._updateSlot = -1;
    --_liveCount;
    _liveHoles = true;
}

// Closes the gaps while keeping enable order: [A, null, B] becomes [A, B] and B's slot goes from 2
// to 1. It moves entries, so it must not run during a pass over _live.
void World::CompactLive() {
    if (!_liveHoles) return;
    size_t write = 0;
    for (Component* c : _live) {
        if (!c) continue;
        c->_updateSlot = static_cast<int>(write);
        _live[write++] = c;
    }
    _live.resize(write);
    _liveHoles = false;
}

void World::ForgetPendingStart(Component& c) {
    // The list keeps raw pointers: a component freed before its start must leave it.
    if (!c._startQueued) return;
    c._startQueued = false;
    _pendingStarts.erase(std::remove(_pendingStarts.begin(), _pendingStarts.end(), &c), _pendingStarts.end());
}

void World::RunStarts() {
    // Swap into a scratch list so starts that enable new components queue them for a later frame.
    _startsScratch.clear();
    _startsScratch.swap(_pendingStarts);
    for (Component* c : _startsScratch) {
        if (!c->_startQueued) continue;
        if (!c->_enabledNow || c->_destroyPending) {
            c->_startQueued = false;  // queued again when next enabled
            continue;
        }
        // Enabled during this frame: it goes back in the queue for the next one.
        if (c->_enableFrame >= _frame) {
            _pendingStarts.push_back(c);
            continue;
        }
        c->_startQueued = false;
        c->_started = true;
        c->OnStart();
    }
}

// Components not yet started are skipped, so no update comes before OnStart. Each slot is read
// afresh, as a callback may empty it or make the vector grow.
void World::RunStarted(void (Component::*callback)()) {
    // Components enabled during the pass land past `count` and wait for the next pass.
    size_t count = _live.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = _live[i]; c && c->_started) (c->*callback)();
}

void World::RunFixedUpdate() { RunStarted(&Component::OnFixedUpdate); }
void World::RunUpdate() { RunStarted(&Component::OnUpdate); }
void World::RunLateUpdate() { RunStarted(&Component::OnLateUpdate); }
void World::RunGUI() { RunStarted(&Component::OnGUI); }

// Unlike the frame passes, this also reaches enabled components that have not started.
void World::ApplicationPause(bool paused) {
    size_t count = _live.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = _live[i]) c->OnApplicationPause(paused);
}

void World::Destroy(SceneObject* object, double delay, double now) {
    if (!object || object->IsDestroyed()) return;
    if (delay > 0.0) {
        // At time 10 a delay of 2 is due at 12. The Ref turns null if the object dies earlier, and
        // the entry is then dropped.
        _delayedDestroys.push_back({Ref<SceneObject>(object), now + delay});
        return;
    }
    // The whole subtree is marked at once, so Refresh ignores its components from here on; they
    // stay in _live until the flush.
    MarkDestroyed(*object);
    _pendingObjectDestroys.emplace_back(object);
}

void World::MarkDestroyed(SceneObject& object) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    for (SceneObject* o : subtree) o->_destroyPending = true;
}

void World::Destroy(Component* component) {
    // A component of an object already being destroyed goes with it.
    if (!component || component->_destroyPending || component->Owner()._destroyPending) return;
    component->_destroyPending = true;
    _pendingComponentDestroys.push_back(component);
}

void World::FlushDestroys(double now) {
    for (size_t i = 0; i < _delayedDestroys.size();) {
        DelayedDestroy& d = _delayedDestroys[i];
        if (!d.object) {
            _delayedDestroys.erase(_delayedDestroys.begin() + i);
        } else if (d.time <= now + 1e-9) {
            SceneObject* object = d.object.Get();
            // Erasing invalidates d, which is why the object was taken out first; the index stays,
            // as the next entry has moved into it.
            _delayedDestroys.erase(_delayedDestroys.begin() + i);
            Destroy(object, 0.0, now);
        } else {
            ++i;
        }
    }

    // Callbacks may destroy more: loop until nothing is pending.
    while (!_pendingObjectDestroys.empty() || !_pendingComponentDestroys.empty()) {
        std::vector<Component*> components;
        components.swap(_pendingComponentDestroys);
        for (Component* c : components) {
            Disable(*c);
            // OnDestroy is paired with OnCreate: a component that was never created gets neither.
            if (c->_created) c->OnDestroy();
            ForgetPendingStart(*c);
            c->_life.Kill();
            // Disable has already stopped its routines; this catches those started by OnDisable or
            // OnDestroy.
            _routines.StopAllOwnedBy(c);
            // Erasing the owning pointer frees the component, so this comes last.
            auto& list = c->Owner()._components;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                       list.end());
        }

        std::vector<Ref<SceneObject>> roots;
        roots.swap(_pendingObjectDestroys);
        std::vector<SceneObject*> doomed;
        // A root may already have been freed with its parent in an earlier round; its Ref is then
        // null.
        for (const Ref<SceneObject>& root : roots)
            if (SceneObject* object = root.Get()) CollectSubtree(*object, doomed);
        // Everything doomed is disabled before the first OnDestroy, while all these objects still
        // exist.
        for (SceneObject* object : doomed)
            for (const auto& c : object->_components) Disable(*c);
        for (SceneObject* object : doomed)
            for (const auto& c : object->_components) {
                // An object destroyed separately before its parent can be collected twice; the
                // life check keeps OnDestroy from running again.
                if (c->_created && c->_life.Alive()) c->OnDestroy();
                ForgetPendingStart(*c);
                c->_life.Kill();
                _routines.StopAllOwnedBy(c.get());
            }
        for (SceneObject* object : doomed) {
            object->_life.Kill();
            object->GetTransform().DetachFromParent();
            // Links are cut directly, since DetachFromParent would erase from the vector being
            // walked. A child attached by a callback after the collection is not doomed and
            // becomes a root.
            for (Transform* child : object->GetTransform()._children) {
                child->_parent = nullptr;
                child->Invalidate();
            }
            object->GetTransform()._children.clear();
        }
        if (!doomed.empty()) {
            // Sorting allows a binary search per object, so one pass over _objects removes them
            // all.
            std::sort(doomed.begin(), doomed.end());
            _objects.erase(std::remove_if(_objects.begin(), _objects.end(),
                                          [&](const std::unique_ptr<SceneObject>& p) {
                                              return std::binary_search(doomed.begin(), doomed.end(),
                                                                        p.get());
                                          }),
                           _objects.end());
        }
    }
    // No pass is walking _live here, so its gaps can be closed.
    CompactLive();
}

// Only roots are queued, as their subtrees go with them; the objects are freed by the next
// FlushDestroys.
void World::DestroySceneObjects(const Scene& scene) {
    for (const auto& object : _objects)
        if (object->GetScene() == &scene && !object->GetTransform().Parent() && !object->_destroyPending) {
            MarkDestroyed(*object);
            _pendingObjectDestroys.emplace_back(object.get());
        }
}

void World::DestroyAll() {
    for (const auto& object : _objects)
        if (!object->GetTransform().Parent() && !object->_destroyPending) {
            MarkDestroyed(*object);
            _pendingObjectDestroys.emplace_back(object.get());
        }
    // The time given here only decides which delayed destroys are due; the queued roots go
    // regardless.
    FlushDestroys(0.0);
}

}  // namespace eng
