#pragma once
// Helpers on scene objects.
#include "engine/core/SceneObject.h"

class SceneObjectUtils {
public:
    // The object's component of type T (or derived), added if it has none.
    template <class T> static T* GetOrAddComponent(eng::SceneObject& sceneObject) {
        if (T* existing = sceneObject.GetComponent<T>()) return existing;
        return sceneObject.AddComponent<T>();
    }
};
