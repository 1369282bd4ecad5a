/*
 * Creates and destroys scene objects through their world, and keeps their active state, components
 * and scene in step with the hierarchy. An object stores only its own flag and scene pointer;
 * changes to activation, parent or components are passed on to the world, which reacts to them.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>

namespace eng {

SceneObject::SceneObject(World& world, std::string name, Scene* scene)
    : _world(&world), _name(std::move(name)), _instanceId(0), _scene(scene), _transform(*this) {}

// Killed before the members are destroyed, so a Ref to this object already reads null while its
// components go.
SceneObject::~SceneObject() { _life.Kill(); }

SceneObject* SceneObject::Create(const std::string& name, Transform* parent) {
    Runtime& runtime = Runtime::Require();
    // Without a parent the scene can be null, when no scene is active.
    Scene* scene = parent ? parent->Owner().GetScene() : SceneManager::GetActiveScene();
    return runtime.GetWorld().CreateObject(name, scene, parent);
}

void SceneObject::Destroy(SceneObject* object, float delay) {
    if (!object) return;
    object->_world->Destroy(object, Seconds(delay), Time::time());
}

void SceneObject::Destroy(Component* component) {
    if (!component) return;
    component->Owner()._world->Destroy(component);
}

// Out-of-range layers are clamped, so 40 becomes 31 and -1 becomes 0.
void SceneObject::SetLayer(int layer) { _layer = std::clamp(layer, 0, 31); }

// Walks up to the root on each call; one inactive ancestor is enough to make the object inactive.
bool SceneObject::ActiveInHierarchy() const {
    for (const Transform* t = &_transform; t; t = t->Parent())
        if (!t->Owner()._activeSelf) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    _world->OnActivationChanged(*this);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->_owner = this;
    Component& added = *component;
    // Owner and list entry are in place before the world is told, so whatever it calls can already
    // find the component.
    _components.push_back(std::move(component));
    _world->OnAttached(added);
}

void SceneObject::OnParentChanged() {
    Transform* parent = _transform.Parent();
    // A child follows its new parent's scene with its whole subtree, while an object detached to
    // the root keeps the scene it had.
    if (parent && parent->Owner()._scene != _scene) SetSceneRecursive(parent->Owner()._scene);
    // The new ancestors may be inactive where the old ones weren't, or the reverse.
    _world->OnActivationChanged(*this);
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (Transform* child : _transform.Children()) child->Owner().SetSceneRecursive(scene);
}

}  // namespace eng
