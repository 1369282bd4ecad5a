#include "game/replay/ReplayPlayer.h"

#include "engine/camera/CameraBrain.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameTypes.h"
#include "game/replay/ReplayTracks.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <map>

namespace {

// The wide shot: well back from the body and above it, looking down at it.
eng::ReplayPose Wide(const glm::vec3& body) {
    eng::ReplayPose pose;
    pose.position = body + glm::vec3(4.5f, 3.5f, -7.5f);
    glm::vec3 look = glm::normalize(body - pose.position);
    pose.rotation = glm::quatLookAt(-look, glm::vec3(0, 1, 0));  // quatLookAt looks down -Z; ours is +Z
    return pose;
}

}  // namespace

bool ReplayPlayer::Play(const eng::Replay& replay, std::string& error) {
    if (_playing) Leave();
    if (replay.SampleCount() == 0) {
        error = "the replay holds no fall";
        return false;
    }
    eng::World& world = eng::Runtime::Require().GetWorld();
    // The scene's bodies by the same names the recorder gave them.
    std::map<std::string, eng::Transform*> byName;
    for (auto& [name, transform] : ReplayTracks::Bodies(world)) byName[name] = transform;
    eng::Camera* camera = eng::Camera::Main();
    if (camera) byName["~camera"] = &camera->Owner().GetTransform();
    _targets.clear();
    size_t found = 0;
    for (const std::string& track : replay.tracks) {
        auto it = byName.find(track);
        _targets.push_back(it == byName.end() ? nullptr : eng::Ref<eng::Transform>(it->second));
        found += it != byName.end();
    }
    if (found * 2 < replay.tracks.size()) {
        error = "this scene is not the one the replay was recorded in (" + replay.scene + ")";
        _targets.clear();
        return false;
    }
    _replay = replay;
    _camera = _replay.TrackIndex("~camera");
    _pelvis = _replay.TrackIndex("Player/Model/Hips");

    _saved.clear();
    for (const eng::Ref<eng::Transform>& t : _targets)
        _saved.emplace_back(t ? t->Position() : glm::vec3(0.0f), t ? t->Rotation() : glm::quat(1, 0, 0, 0));
    _savedFov = camera ? camera->fieldOfView : 60.0f;
    // The game holds still under the replay: no steps, no tweens, no director moving the camera,
    // no screens over the picture.
    _savedTimeScale = eng::Time::timeScale();
    eng::Time::setTimeScale(0.0f);
    _stopped.clear();
    if (camera)
        if (auto* brain = camera->Owner().GetComponent<eng::CameraBrain>(); brain && brain->Enabled()) {
            brain->SetEnabled(false);
            _stopped.emplace_back(brain);
        }
    _hidden.clear();
    for (eng::Canvas* canvas : world.FindAllActive<eng::Canvas>()) {
        canvas->Owner().SetActive(false);
        _hidden.emplace_back(&canvas->Owner());
    }
    _time = 0.0;
    _playing = true;
    Pose();
    FireEvents(-1.0, 0.0);
    return true;
}

void ReplayPlayer::Leave() {
    if (!_playing) return;
    _playing = false;
    for (size_t i = 0; i < _targets.size(); ++i)
        if (eng::Transform* t = _targets[i].Get()) {
            t->SetPosition(_saved[i].first);
            t->SetRotation(_saved[i].second);
        }
    if (eng::Camera* camera = eng::Camera::Main()) camera->fieldOfView = _savedFov;
    for (const eng::Ref<eng::Component>& c : _stopped)
        if (eng::Component* component = c.Get()) component->SetEnabled(true);
    for (const eng::Ref<eng::SceneObject>& o : _hidden)
        if (eng::SceneObject* object = o.Get()) object->SetActive(true);
    _stopped.clear();
    _hidden.clear();
    eng::Time::setTimeScale(_savedTimeScale);
}

void ReplayPlayer::OnDisable() { Leave(); }

void ReplayPlayer::Seek(double seconds) {
    _time = std::clamp(seconds, 0.0, Length());
    if (_playing) Pose();
}

double ReplayPlayer::BestBreak() const {
    double at = 0.0;
    int best = -1;
    for (const eng::ReplayEvent& e : _replay.events)
        if (e.kind == "break" && e.value > best) {
            best = e.value;
            at = e.time;
        }
    return at;
}

void ReplayPlayer::OnLateUpdate() {
    if (!_playing) return;
    double from = _time;
    _time = std::min(Length(), _time + static_cast<double>(eng::Time::unscaledDeltaTime()) * speed);
    FireEvents(from, _time);
    Pose();
    if (_time >= Length() && speed > 0.0f) {
        auto done = onEnd;
        if (done) done();
    }
}

void ReplayPlayer::Pose() {
    for (size_t k = 0; k < _targets.size(); ++k) {
        eng::Transform* t = _targets[k].Get();
        if (!t || static_cast<int>(k) == _camera) continue;
        eng::ReplayPose pose = _replay.PoseAt(_time, k);
        t->SetPosition(pose.position);
        t->SetRotation(pose.rotation);
    }
    if (_camera < 0) return;
    eng::Transform* lens = _targets[_camera].Get();
    if (!lens) return;
    eng::ReplayPose pose = _replay.PoseAt(_time, static_cast<size_t>(_camera));
    if (view == View::Wide && _pelvis >= 0) pose = Wide(_replay.PoseAt(_time, static_cast<size_t>(_pelvis)).position);
    lens->SetPosition(pose.position);
    lens->SetRotation(pose.rotation);
    if (eng::Camera* camera = eng::Camera::Main()) camera->fieldOfView = _replay.FovAt(_time);
}

void ReplayPlayer::FireEvents(double from, double to) {
    if (to <= from) return;
    for (const eng::ReplayEvent& e : _replay.events) {
        if (e.kind != "break" || e.time <= from || e.time > to) continue;
        TypeBone bone = TypeBone::Skull;
        for (int b = 0; b < kBoneCount; ++b)
            if (ToString(static_cast<TypeBone>(b)) == e.name) bone = static_cast<TypeBone>(b);
        if (SoundManager* sound = SoundManager::I())
            sound->PlaySFX(static_cast<int>(bone) > 2 ? TypeSound::SFX_Break_Bone_HandLeg : TypeSound::SFX_Break_Bone_Other,
                           e.at);
    }
}
