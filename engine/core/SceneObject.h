#pragma once
// A named object in a scene: tag, layer, active flag, transform and components.
#include "engine/core/Component.h"
#include "engine/core/Life.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace eng {

class Scene;
class World;

class SceneObject {
public:
    SceneObject(World& world, std::string name, Scene* scene);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // Creates an object in the active scene, or under `parent` (and in its scene) when given.
    static SceneObject* Create(const std::string& name, Transform* parent = nullptr);
    // Destroys the object and its children at the end of the frame, or after `delay` s of game time.
    static void Destroy(SceneObject* object, float delay = 0.0f);
    static void Destroy(Component* component);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    uint32_t InstanceId() const { return _instanceId; }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene* GetScene() const { return _scene; }
    World& GetWorld() const { return *_world; }
    const Life& GetLife() const { return _life; }
    bool IsDestroyed() const { return _destroyPending || !_life.Alive(); }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from eng::Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* component = owned.get();
        Attach(std::move(owned));
        return component;
    }

    // First component of type T (or derived), skipping components that are being destroyed.
    template <class T> T* GetComponent() const {
        for (const auto& c : _components)
            if (!c->IsDestroyed())
                if (T* t = As<T>(c.get())) return t;
        return nullptr;
    }

    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (!c->IsDestroyed())
                if (T* t = As<T>(c.get())) out.push_back(t);
        return out;
    }

    // Searches this object, then its children depth first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform.Children())
            if (T* t = child->Owner().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    // Every T on this object and its descendants, in hierarchy order (parents before children).
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    template <class T> T* GetComponentInParent() {
        for (Transform* t = &_transform; t; t = t->Parent())
            if (T* c = t->Owner().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    // The component as a T, or null. A final class has no subclasses, so its exact type is the only
    // match and the type check needs no walk of the class tree (the UI asks this many times a frame).
    template <class T> static T* As(Component* c) {
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }

    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (const auto& c : _components)
            if (!c->IsDestroyed())
                if (T* t = As<T>(c.get())) out.push_back(t);
        for (Transform* child : _transform.Children()) child->Owner().CollectInChildren(out, includeInactive);
    }

    friend class World;
    friend class Transform;
    friend class SceneManager;

    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    void SetSceneRecursive(Scene* scene);

    World* _world;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    uint32_t _instanceId;
    Scene* _scene;
    Transform _transform;
    Life _life = Life::Make();
    bool _activeSelf = true;
    bool _destroyPending = false;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace eng
