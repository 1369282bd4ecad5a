#pragma once
// The build list and the loaded scenes: additive asynchronous loads and unloads, the active scene,
// and the scene that objects marked to survive move to (never unloaded).
#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class World;
class SceneObject;

enum class LoadSceneMode { Single, Additive };

// Fills a scene with its objects; assembled in code.
using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    // Build list: index order is the order of registration.
    int AddToBuild(const std::string& name, SceneBuilder builder);
    int BuildCount() const { return static_cast<int>(_build.size()); }
    int BuildIndexOf(const std::string& name) const;
    const std::string& BuildName(int index) const;

    // Static access to the current runtime's scene manager, like the rest of the engine's facades.
    static SceneManager& Get();
    static AsyncOperationPtr LoadSceneAsync(const std::string& name,
                                            LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperationPtr LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperationPtr UnloadSceneAsync(const std::string& name);
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);
    static int SceneCount();
    static Scene* GetSceneAt(int index);
    // Moves the object's root to the survivors' scene (it outlives every scene change).
    static void MarkSurvive(SceneObject& object);

    AsyncOperationPtr Load(int buildIndex, LoadSceneMode mode);
    AsyncOperationPtr Unload(const std::string& name);
    Scene* ActiveScene() const { return _active; }
    bool SetActive(Scene* scene);
    Scene* Find(const std::string& name) const;
    Scene& Survivors() { return *_survivors; }
    // Loaded scenes in load order (the survivors' scene is not counted).
    const std::vector<Scene*>& Loaded() const { return _loaded; }

    // End of frame: advances pending operations; loads and unloads complete here.
    void ProcessOperations(uint64_t frame, double now);
    bool HasPendingOperations() const { return !_pending.empty(); }

private:
    struct Pending {
        AsyncOperationPtr operation;
        bool load;
        Scene* scene;
        LoadSceneMode mode;
        uint64_t requestFrame;
        bool counted;
    };
    struct BuildEntry {
        std::string name;
        SceneBuilder builder;
    };

    void FinishLoad(Pending& pending, double now);
    void FinishUnload(Scene& scene, double now);
    void Forget(Scene& scene);

    World& _world;
    std::vector<BuildEntry> _build;
    std::vector<std::unique_ptr<Scene>> _scenes;  // every scene record, loaded or loading
    std::vector<Scene*> _loaded;
    std::vector<Pending> _pending;
    std::unique_ptr<Scene> _survivors;
    Scene* _active = nullptr;
    uint64_t _currentFrame = 0;
    int _nextHandle = 1;
};

}  // namespace eng
