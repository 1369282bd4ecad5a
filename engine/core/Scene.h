#pragma once
// A loaded scene: a name, its build index and the objects created in it.
#include <string>
#include <vector>

namespace eng {

class SceneObject;
class World;

class Scene {
public:
    Scene(World& world, std::string name, int buildIndex, int handle)
        : _world(&world), _name(std::move(name)), _buildIndex(buildIndex), _handle(handle) {}

    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }
    int Handle() const { return _handle; }
    bool IsLoaded() const { return _loaded; }

    SceneObject* CreateObject(const std::string& name);
    std::vector<SceneObject*> RootObjects() const;

private:
    friend class SceneManager;
    World* _world;
    std::string _name;
    int _buildIndex;
    int _handle;
    bool _loaded = false;
};

}  // namespace eng
