/*
 * Creates objects in the world on a scene's behalf and finds its root objects by scanning the
 * whole world, since a scene keeps no list of its own.
 */
#include "engine/core/Scene.h"

#include "engine/core/World.h"

namespace eng {

SceneObject* Scene::CreateObject(const std::string& name) { return _world->CreateObject(name, this); }

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : _world->Objects())
        if (object->GetScene() == this && !object->GetTransform().Parent() && !object->IsDestroyed())
            roots.push_back(object.get());
    return roots;
}

}  // namespace eng
