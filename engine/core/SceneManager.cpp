/*
 * Queues scene loads and unloads and carries them out at the end of a later frame, so scenes don't
 * change in the middle of an update. Load creates the scene record at once, but its builder runs
 * only when ProcessOperations finishes the request. _scenes owns the records, while _loaded,
 * _active and the pending entries point into it, so a record must leave the first two before it is
 * freed. The survivors' scene is held apart from these lists.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"

#include <algorithm>

namespace eng {

SceneManager::SceneManager(World& world) : _world(world) {
    // Kept out of _scenes and _loaded, so neither Find nor Unload can reach it. Handle 0 is its
    // own, as loaded scenes count from 1.
    _survivors = std::make_unique<Scene>(world, "Survivors", -1, 0);
    _survivors->_loaded = true;
}

SceneManager::~SceneManager() = default;

int SceneManager::AddToBuild(const std::string& name, SceneBuilder builder) {
    _build.push_back({name, std::move(builder)});
    return static_cast<int>(_build.size()) - 1;
}

// When a name was registered twice, the first entry wins.
int SceneManager::BuildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < _build.size(); ++i)
        if (_build[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& SceneManager::BuildName(int index) const { return _build.at(index).name; }

SceneManager& SceneManager::Get() { return Runtime::Require().Scenes(); }

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    SceneManager& manager = Get();
    int index = manager.BuildIndexOf(name);
    if (index < 0) {
        Logger::Error("Scene '" + name + "' couldn't be loaded because it is not in the build list");
        return nullptr;
    }
    return manager.Load(index, mode);
}

AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return Get().Load(buildIndex, mode);
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(const std::string& name) { return Get().Unload(name); }
Scene* SceneManager::GetActiveScene() { return Get().ActiveScene(); }
bool SceneManager::SetActiveScene(Scene* scene) { return Get().SetActive(scene); }
Scene* SceneManager::GetSceneByName(const std::string& name) { return Get().Find(name); }
int SceneManager::SceneCount() { return static_cast<int>(Get().Loaded().size()); }

Scene* SceneManager::GetSceneAt(int index) {
    const auto& loaded = Get().Loaded();
    return index >= 0 && index < static_cast<int>(loaded.size()) ? loaded[index] : nullptr;
}

// Moves the whole tree from its root, because children share their parent's scene.
void SceneManager::MarkSurvive(SceneObject& object) {
    SceneObject& root = object.GetTransform().Root().Owner();
    root.SetSceneRecursive(&Get().Survivors());
}

AsyncOperationPtr SceneManager::Load(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= BuildCount()) {
        Logger::Error("Scene with build index " + std::to_string(buildIndex) +
                      " couldn't be loaded because it is not in the build list");
        return nullptr;
    }
    // From here on Find can return this scene although IsLoaded is still false and SetActive
    // refuses it.
    auto scene = std::make_unique<Scene>(_world, _build[buildIndex].name, buildIndex, _nextHandle++);
    auto operation = std::make_shared<AsyncOperation>();
    _pending.push_back({operation, true, scene.get(), mode, _world.RequestFrame(), false});
    _scenes.push_back(std::move(scene));
    return operation;
}

AsyncOperationPtr SceneManager::Unload(const std::string& name) {
    Scene* scene = nullptr;
    // Looks only at loaded scenes, so a scene still waiting to load can't be unloaded by name.
    // Among equal names, the one loaded first is taken.
    for (Scene* s : _loaded)
        if (s->Name() == name) {
            scene = s;
            break;
        }
    if (!scene) {
        Logger::Warning("Scene to unload is not loaded: " + name);
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    _pending.push_back({operation, false, scene, LoadSceneMode::Additive, _world.RequestFrame(), false});
    return operation;
}

bool SceneManager::SetActive(Scene* scene) {
    // The survivors' scene counts as loaded, so it needs its own test to keep it from becoming
    // active.
    if (!scene || !scene->IsLoaded() || scene == _survivors.get()) return false;
    _active = scene;
    return true;
}

Scene* SceneManager::Find(const std::string& name) const {
    for (const auto& s : _scenes)
        if (s->Name() == name) return s.get();
    return nullptr;
}

void SceneManager::ProcessOperations(uint64_t frame, double now) {
    _currentFrame = frame;
    // Completion callbacks may request more operations; those wait for a later frame.
    size_t count = _pending.size();
    std::vector<AsyncOperationPtr> finished;
    for (size_t i = 0; i < count; ++i) {
        Pending& p = _pending[i];
        // An operation with request frame 10 only reports progress at the end of frame 10 and can
        // finish at the end of frame 11 at the earliest.
        if (frame <= p.requestFrame) {
            p.operation->_progress = p.load ? 0.9f : 0.5f;
            continue;
        }
        // A load held back by its caller stays queued at 0.9 and doesn't block the operations
        // behind it.
        if (p.load && !p.operation->AllowSceneActivation()) {
            p.operation->_progress = 0.9f;
            continue;
        }
        // Copied, and marked as counted, before the work starts: a builder or a destroy callback
        // may request another operation, and the growing vector would leave p dangling.
        Pending done = p;
        p.counted = true;
        if (done.load)
            FinishLoad(done, now);
        else
            FinishUnload(*done.scene, now);
        finished.push_back(done.operation);
    }
    _pending.erase(
        std::remove_if(_pending.begin(), _pending.end(), [](const Pending& p) { return p.counted; }),
        _pending.end());
    // Completed after the queue is cleaned up, so callbacks see every scene change of this pass
    // and no finished entries in the queue.
    for (const AsyncOperationPtr& op : finished) op->Complete();
}

void SceneManager::FinishLoad(Pending& pending, double now) {
    Scene& scene = *pending.scene;
    if (pending.mode == LoadSceneMode::Single) {
        // Iterates over a copy because FinishUnload erases from _loaded.
        std::vector<Scene*> others = _loaded;
        for (Scene* other : others) FinishUnload(*other, now);
    }
    scene._loaded = true;
    _loaded.push_back(&scene);
    // Set before the builder runs. An additive load leaves an existing active scene in place, so a
    // builder must create its roots through the scene it is given; SceneObject::Create would put
    // them in the active one.
    if (!_active || pending.mode == LoadSceneMode::Single) _active = &scene;
    _world.BeginBatch();
    _build[scene.BuildIndex()].builder(scene);
    _world.EndBatch();
}

void SceneManager::FinishUnload(Scene& scene, double now) {
    _world.DestroySceneObjects(scene);
    // Flushed now rather than at the next frame's end, so that the objects are gone before the
    // scene record they point to is freed.
    _world.FlushDestroys(now);
    scene._loaded = false;
    _loaded.erase(std::remove(_loaded.begin(), _loaded.end(), &scene), _loaded.end());
    // Falls back to the earliest loaded scene that remains, or to null when none does.
    if (_active == &scene) _active = _loaded.empty() ? nullptr : _loaded.front();
    // Must come last, as it frees the scene that the reference names.
    Forget(scene);
}

void SceneManager::Forget(Scene& scene) {
    _scenes.erase(std::remove_if(_scenes.begin(), _scenes.end(),
                                 [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; }),
                  _scenes.end());
}

}  // namespace eng
