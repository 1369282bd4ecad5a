#pragma once
// Copies a component's authored values onto another scene object.
//
// C++ has no field reflection, so the copy is T's copy assignment. eng::Component's protected copy
// assignment copies none of the engine's state (owner, enabled flag, lifecycle, routines), so the
// implicit copy assignment of a component class copies exactly the fields it and its game bases
// declare: std::string, float, vectors, Ref<T>, std::function and the like all copy. A component
// holding something that cannot be copied (a Routine, a unique_ptr) fails the static_assert below;
// give it a copy assignment of its own. Only T's part is copied: pass the most derived type.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <type_traits>
#include <typeinfo>

class ComponentUtil {
public:
    // The destination's component of exactly type T (added if absent), now holding source's values.
    template <class T> static T* CopyComponent(const T& source, eng::SceneObject& destination) {
        static_assert(std::is_base_of_v<eng::Component, T>, "CopyComponent copies components");
        static_assert(std::is_copy_assignable_v<T>, "the component's fields must be copy-assignable");
        T* target = FindExact<T>(destination);
        if (!target) target = destination.AddComponent<T>();
        if (target != &source) *target = source;
        return target;
    }

private:
    template <class T> static T* FindExact(const eng::SceneObject& sceneObject) {
        for (const auto& component : sceneObject.Components())
            if (!component->IsDestroyed() && typeid(*component) == typeid(T))
                return static_cast<T*>(component.get());
        return nullptr;
    }
};
