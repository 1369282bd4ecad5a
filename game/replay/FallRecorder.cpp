#include "game/replay/FallRecorder.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/levels/GameLevel.h"
#include "game/progression/DataManager.h"
#include "game/replay/ReplayTracks.h"



void FallRecorder::OnEnable() {
    EventManager::OnPlayerJumped.Add(this, [this] { Start(); });
    EventManager::OnGameEnd.Add(this, [this] { Stop(); });
    EventManager::OnBoneBroken.Add(this, [this](TypeBone bone, const std::string& text, const glm::vec3& at,
                                                int32_t coins) { Break(bone, text, at, coins); });
}

void FallRecorder::OnDisable() {
    EventManager::OnPlayerJumped.Remove(this);
    EventManager::OnGameEnd.Remove(this);
    EventManager::OnBoneBroken.Remove(this);
    _recording = false;
}

void FallRecorder::Start() {
    _current = eng::Replay{};
    _bodies.clear();
    eng::Runtime& runtime = eng::Runtime::Require();
    GamePlayController* play = GamePlayController::I();
    if (GameMaster* master = GameMaster::I()) {
        _current.versus = play && play->IsLevelPVP();
        _current.levelIndex = _current.versus ? master->PVPLevel() : master->LEVEL();
    }
    // The scene the level was built into: a versus level's too, which the catalogue entry is not.
    if (::GameLevel* level = play ? play->GameLevel() : nullptr)
        if (eng::Scene* scene = level->Owner().GetScene()) _current.scene = scene->Name();
    if (DataManager* data = DataManager::I()) _current.skin = std::to_string(data->SaveData().IDSkinSelected);
    _current.seed = runtime.Options().seed;

    auto add = [&](eng::Transform& transform, std::string name) {
        _current.tracks.push_back(std::move(name));
        _bodies.push_back(eng::Ref<eng::Transform>(&transform));
    };
    for (auto& [name, transform] : ReplayTracks::Bodies(runtime.GetWorld())) add(*transform, name);
    if (eng::Camera* camera = eng::Camera::Main()) add(camera->Owner().GetTransform(), "~camera");

    // Room for the whole fall now, so a steady step records without allocating.
    const size_t samples = static_cast<size_t>(kMaxSeconds * 50.0 / kStepsPerSample) + 1;
    _current.times.reserve(samples);
    _current.gameTimes.reserve(samples);
    _current.fovs.reserve(samples);
    _current.poses.reserve(samples * _bodies.size());
    _current.events.reserve(64);
    _startUnscaled = eng::Time::unscaledTime();
    _startGame = eng::Time::time();
    _step = 0;
    _recording = true;
    Sample();
}

void FallRecorder::Stop() {
    if (!_recording) return;
    Sample();
    _recording = false;
    _last = std::move(_current);
    _current = eng::Replay{};
    _bodies.clear();
}

void FallRecorder::OnFixedUpdate() {
    if (!_recording || ++_step % kStepsPerSample != 0) return;
    if (_current.times.size() == _current.times.capacity()) return;  // past kMaxSeconds: the first part is kept
    Sample();
}

void FallRecorder::Sample() {
    if (_current.times.size() == _current.times.capacity() && !_current.times.empty()) return;
    _current.times.push_back(eng::Time::unscaledTime() - _startUnscaled);
    _current.gameTimes.push_back(eng::Time::time() - _startGame);
    eng::Camera* camera = eng::Camera::Main();
    _current.fovs.push_back(camera ? camera->fieldOfView : 60.0f);
    for (const eng::Ref<eng::Transform>& body : _bodies) {
        eng::ReplayPose pose;
        // A body destroyed mid-fall (a burst tank) keeps its last pose.
        if (const eng::Transform* t = body.Get()) {
            pose.position = t->Position();
            pose.rotation = t->Rotation();
        } else if (_current.poses.size() >= _bodies.size()) {
            pose = _current.poses[_current.poses.size() - _bodies.size()];
        }
        _current.poses.push_back(pose);
    }
}

void FallRecorder::Break(TypeBone bone, const std::string& text, const glm::vec3& at, int32_t coins) {
    if (!_recording) return;
    eng::ReplayEvent event;
    event.time = eng::Time::unscaledTime() - _startUnscaled;
    event.kind = "break";
    event.name = ToString(bone);
    event.text = text;
    event.value = coins;
    event.at = at;
    _current.events.push_back(std::move(event));
}
