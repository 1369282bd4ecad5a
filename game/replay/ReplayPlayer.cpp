/*
 * Drives a recorded fall through the live scene by time. Play matches the replay's tracks to
 * transforms by name, saves what it is about to disturb, freezes the game and starts the clock at
 * zero. From there OnLateUpdate moves _time on, fires the events passed since the last frame and
 * poses the bodies, the camera and the X-ray lens. _targets, _saved and the replay's tracks share
 * one index, and _live pairs recorded sound keys with the keys of the sounds started here. Leave
 * undoes Play from the saved values, so they must stay untouched while a replay runs.
 */
#include "game/replay/ReplayPlayer.h"

#include "engine/camera/CameraBrain.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/audio/AudioConfigurationSO.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioCueEventChannelSO.h"
#include "game/audio/AudioCueSO.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameTypes.h"
#include "game/player/CameraManager.h"
#include "game/player/CameraXRayUI.h"
#include "game/player/FallWind.h"
#include "game/progression/SkinDict.h"
#include "game/replay/ReplayTracks.h"

#include <algorithm>
#include <charconv>
#include <glm/gtc/quaternion.hpp>
#include <map>

namespace {

// The wide shot: well back from the body and above it, looking down at it.
eng::ReplayPose Wide(const glm::vec3& body) {
    // The offset is fixed in world space, about 9.4 units long, so the shot does not swing round
    // when the body tumbles.
    eng::ReplayPose pose;
    pose.position = body + glm::vec3(4.5f, 3.5f, -7.5f);
    glm::vec3 look = glm::normalize(body - pose.position);
    pose.rotation = glm::quatLookAt(-look, glm::vec3(0, 1, 0));  // quatLookAt looks down -Z; ours is +Z
    return pose;
}

AudioCueEventChannelSO* Channel() {
    SoundManager* sound = SoundManager::I();
    return sound ? sound->_playSFXOn : nullptr;
}

CameraXRayUI* XRayWindow() {
    CameraManager* cameras = CameraManager::I();
    return cameras ? cameras->CameraXRay() : nullptr;
}

// The model's skin switch above a body of the player's rig.
SkinDict* SkinAbove(eng::Transform* body) {
    // The search starts at the body itself and climbs, so the nearest switch wins; null when the
    // root is passed without one.
    for (eng::Transform* t = body; t; t = t->Parent())
        if (SkinDict* skin = t->Owner().GetComponent<SkinDict>()) return skin;
    return nullptr;
}

}  // namespace

bool ReplayPlayer::Play(const eng::Replay& replay, std::string& error) {
    // A running replay is left first, or the values saved below would be its poses and its stopped
    // clock instead of the game's own.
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
    CameraXRayUI* window = XRayWindow();
    if (window) byName["~xray"] = &window->GetTransform();
    _targets.clear();
    size_t found = 0;
    // One entry is pushed per track, null for a missing body, because PoseAt is later asked by the
    // same index.
    for (const std::string& track : replay.tracks) {
        auto it = byName.find(track);
        _targets.push_back(it == byName.end() ? nullptr : eng::Ref<eng::Transform>(it->second));
        found += it != byName.end();
    }
    // At least half the tracks must be found: of 10, 5 are enough (10 < 10 is false) and 4 are
    // refused. A refusal comes before the game is touched, so there is nothing to put back.
    if (found * 2 < replay.tracks.size()) {
        error = "this scene is not the one the replay was recorded in (" + replay.scene + ")";
        _targets.clear();
        return false;
    }
    _replay = replay;
    // A negative index means the replay has no such track, and the steps that need it are skipped.
    _camera = _replay.TrackIndex("~camera");
    _pelvis = _replay.TrackIndex("Player/Model/Hips");
    _xray = _replay.TrackIndex("~xray");
    _recordedSounds = std::any_of(_replay.events.begin(), _replay.events.end(),
                                  [](const eng::ReplayEvent& e) { return e.kind == "sound"; });
    _lens = window ? &window->Owner() : nullptr;
    _lensWasShown = window && window->Owner().ActiveSelf();
    // The floor of 0.1 keeps the focus point in front of the lens even when the window's offset is
    // zero.
    _lensReach = window ? std::max(0.1f, glm::length(window->_offset)) : 1.0f;

    // Null targets get a placeholder pose, which keeps _saved in step with _targets; Leave never
    // applies it.
    _saved.clear();
    for (const eng::Ref<eng::Transform>& t : _targets)
        _saved.emplace_back(t ? t->Position() : glm::vec3(0.0f), t ? t->Rotation() : glm::quat(1, 0, 0, 0));
    _savedFov = camera ? camera->fieldOfView : 60.0f;
    // The game holds still under the replay: no steps, no tweens, no director moving the camera,
    // no screens over the picture.
    _savedTimeScale = eng::Time::timeScale();
    // With game time at zero, the replay must advance by unscaled time, as OnLateUpdate does.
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
    // The skin it fell in, whatever the save wears now.
    _skin = _pelvis >= 0 ? SkinAbove(_targets[static_cast<size_t>(_pelvis)].Get()) : nullptr;
    _savedSkin.reset();
    int recorded = -1;
    const std::string& id = _replay.skin;
    // from_chars reads leading digits and needs no exception handling: "12" gives skin 12, while
    // "abc" or "-1" leaves the present skin on.
    if (SkinDict* skin = _skin.Get(); skin && !id.empty() &&
        std::from_chars(id.data(), id.data() + id.size(), recorded).ec == std::errc{} && recorded >= 0) {
        if (auto shown = skin->Shown()) _savedSkin = static_cast<int>(*shown);
        skin->ShowSkin(static_cast<TypeSkin>(recorded));
    }
    _live.clear();
    _windLevel = -1.0f;
    _time = 0.0;
    _lastSpeed = speed;
    _playing = true;
    Pose();
    // FireEvents leaves out its start time, so starting from -1 lets events at exactly 0 sound.
    FireEvents(-1.0, 0.0);
    return true;
}

void ReplayPlayer::Leave() {
    if (!_playing) return;
    // Cleared before the rest, so a second call, such as the one from OnDisable, returns at once
    // and restores nothing twice.
    _playing = false;
    StopSounds();
    ShowLens(_lensWasShown);
    if (SkinDict* skin = _skin.Get(); skin && _savedSkin) skin->ShowSkin(static_cast<TypeSkin>(*_savedSkin));
    _savedSkin.reset();
    // References whose transform has gone are skipped; the others get back the pose stored at the
    // same index.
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

// Moves the clock without firing the events in between: short sounds that were jumped over stay
// silent, and just the loops due at the new time come back. While paused, those wait until the
// speed rises again.
void ReplayPlayer::Seek(double seconds) {
    _time = std::clamp(seconds, 0.0, Length());
    if (!_playing) return;
    StopSounds();
    if (speed > 0.0f) ResumeLoops();
    Pose();
}

double ReplayPlayer::BestBreak() const {
    double at = 0.0;
    // Starting below zero lets a break worth 0 count, and the strict comparison keeps the earlier
    // of two equals: for values 30, 50, 50 the second break's time is returned.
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
    // A pause silences the replay; playing on brings back what runs at its time.
    if (speed <= 0.0f && _lastSpeed > 0.0f) StopSounds();
    if (speed > 0.0f && _lastSpeed <= 0.0f) ResumeLoops();
    _lastSpeed = speed;
    double from = _time;
    // A frame of 0.02 s at speed 0.5 moves the replay by 0.01 s. The clock stops at Length, and
    // events there still fire before onEnd is called.
    _time = std::min(Length(), _time + static_cast<double>(eng::Time::unscaledDeltaTime()) * speed);
    FireEvents(from, _time);
    Pose();
    ShapeWind();
    if (_time >= Length() && speed > 0.0f) {
        // The callback is copied because it may replace onEnd while it runs, which would destroy
        // the function being executed.
        auto done = onEnd;
        if (done) done();
    }
}

void ReplayPlayer::Pose() {
    for (size_t k = 0; k < _targets.size(); ++k) {
        eng::Transform* t = _targets[k].Get();
        // The camera and the lens are posed further down, since their poses depend on the view.
        if (!t || static_cast<int>(k) == _camera || static_cast<int>(k) == _xray) continue;
        eng::ReplayPose pose = _replay.PoseAt(_time, k);
        t->SetPosition(pose.position);
        t->SetRotation(pose.rotation);
    }
    // XRayEvent returns an event just when the lens track and its target exist, so the index below
    // is valid.
    const bool closeUp = XRayEvent() != nullptr;
    ShowLens(closeUp);
    if (closeUp)
        if (eng::Transform* t = _targets[static_cast<size_t>(_xray)].Get()) {
            eng::ReplayPose pose = _replay.PoseAt(_time, static_cast<size_t>(_xray));
            t->SetPosition(pose.position);
            t->SetRotation(pose.rotation);
        }
    if (_camera < 0) return;
    eng::Transform* lens = _targets[_camera].Get();
    if (!lens) return;
    eng::ReplayPose pose = _replay.PoseAt(_time, static_cast<size_t>(_camera));
    // The wide shot follows the recorded hips at this time and replaces the recorded camera pose;
    // the recorded field of view is still used.
    if (view == View::Wide && _pelvis >= 0) pose = Wide(_replay.PoseAt(_time, static_cast<size_t>(_pelvis)).position);
    lens->SetPosition(pose.position);
    lens->SetRotation(pose.rotation);
    if (eng::Camera* camera = eng::Camera::Main()) camera->fieldOfView = _replay.FovAt(_time);
}

void ReplayPlayer::FireEvents(double from, double to) {
    if (to <= from) return;
    for (const eng::ReplayEvent& e : _replay.events) {
        // The span leaves out its start and takes in its end, so neighbouring frames never fire an
        // event twice: from 1.00 to 1.02, an event at 1.02 fires now and is passed over in the
        // next frame.
        if (e.time <= from || e.time > to) continue;
        if (e.kind == "sound") {
            Sound(e);
        } else if (e.kind == "fade" || e.kind == "stop") {
            EndSound(e);
        } else if (e.kind == "break" && !_recordedSounds) {
            // Replays without sound events get a crack chosen by the bone's name; a name that
            // matches no bone keeps the skull's.
            TypeBone bone = TypeBone::Skull;
            for (int b = 0; b < kBoneCount; ++b)
                if (ToString(static_cast<TypeBone>(b)) == e.name) bone = static_cast<TypeBone>(b);
            if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(SoundManager::BreakSound(bone), e.at);
        }
    }
}

void ReplayPlayer::Sound(const eng::ReplayEvent& event) {
    AudioCueEventChannelSO* channel = Channel();
    if (!channel) return;
    eng::AssetRegistry& assets = eng::Runtime::Require().Assets();
    AudioCueSO* cue = assets.Find<AudioCueSO>(event.name);
    if (!cue) return;  // a sound this build no longer has
    // Over its own round, a loop with no recorded fade or stop is still running in the game, and
    // starting it here would double it. Ends are matched by the recorded key in value, not by the
    // cue's name.
    if (overItsRound && cue->looping &&
        std::none_of(_replay.events.begin(), _replay.events.end(), [&](const eng::ReplayEvent& end) {
            return (end.kind == "fade" || end.kind == "stop") && end.value == event.value;
        }))
        return;
    AudioCueKey key = channel->RaisePlayEvent(cue, assets.Find<AudioConfigurationSO>(event.text), event.at);
    // The recorded key is stored beside the new one because later fade and stop events know just
    // the recorded key. An invalid key has nothing to end, so it is not kept.
    if (key != AudioCueKey::Invalid) _live.emplace_back(event.value, key);
}

void ReplayPlayer::EndSound(const eng::ReplayEvent& event) {
    // No match is normal: the sound may have been jumped over by Seek or held back in Sound.
    auto it = std::find_if(_live.begin(), _live.end(), [&](const auto& live) { return live.first == event.value; });
    if (it == _live.end()) return;
    if (AudioCueEventChannelSO* channel = Channel()) {
        if (event.kind == "fade")
            channel->RaiseFadeEvent(it->second, event.seconds);
        else
            channel->RaiseStopEvent(it->second);
    }
    _live.erase(it);
}

bool ReplayPlayer::Sounding(const std::string& cue) const {
    return std::any_of(_live.begin(), _live.end(),
                       [&](const auto& live) { return live.second.AudioCue && live.second.AudioCue->Name() == cue; });
}

void ReplayPlayer::ShapeWind() {
    if (_pelvis < 0) return;
    static const std::string kWind = "Cue_" + ToString(TypeSound::SFX_Wind);
    auto wind = std::find_if(_live.begin(), _live.end(), [](const auto& live) {
        return live.second.AudioCue && live.second.AudioCue->Name() == kWind;
    });
    if (wind == _live.end()) return;
    // The manager is looked up again when the reference is empty, not on each frame.
    if (!_audio) _audio = eng::Runtime::Require().GetWorld().FindFirstActive<AudioManager>();
    if (!_audio || !_audio->GetEmitters(wind->second, _windEmitters)) return;
    // The speed over the last tenth of a second of the fall's clock: smooth, as the round's was.
    constexpr double kSpan = 0.1;
    // Near the start the span shrinks to the time that has passed. Hips that moved 2 units between
    // 2.9 and 3.0 give a speed of 20; at time 0 the speed is 0, which avoids dividing by zero.
    const double back = std::max(0.0, _time - kSpan);
    const size_t pelvis = static_cast<size_t>(_pelvis);
    const float moved = glm::length(_replay.PoseAt(_time, pelvis).position - _replay.PoseAt(back, pelvis).position);
    const float speedThen = _time > back ? moved / static_cast<float>(_time - back) : 0.0f;
    _windLevel = FallWind::LevelFor(speedThen);
    FallWind::Shape(_windEmitters, _windLevel);
}

void ReplayPlayer::StopSounds() {
    if (AudioCueEventChannelSO* channel = Channel())
        for (const auto& [recorded, key] : _live) channel->RaiseStopEvent(key);
    _live.clear();
}

void ReplayPlayer::ResumeLoops() {
    eng::AssetRegistry& assets = eng::Runtime::Require().Assets();
    for (const eng::ReplayEvent& e : _replay.events) {
        if (e.kind != "sound" || e.time > _time) continue;
        const AudioCueSO* cue = assets.Find<AudioCueSO>(e.name);
        if (!cue || !cue->looping) continue;
        // A loop begun at 1.0 and faded at 4.0 is started again at time 3.0 but not at 5.0. Ends
        // earlier than the start are ignored, as they belong to a previous use of the same key.
        bool ended = std::any_of(_replay.events.begin(), _replay.events.end(), [&](const eng::ReplayEvent& end) {
            return (end.kind == "fade" || end.kind == "stop") && end.value == e.value && end.time >= e.time &&
                   end.time <= _time;
        });
        if (!ended) Sound(e);
    }
}

const eng::ReplayEvent* ReplayPlayer::XRayEvent() const {
    // Call this while playing: a refused Play empties _targets but leaves _xray as it was, and the
    // index would then be out of range. This is why XRayNow checks _playing first.
    if (view != View::XRay || _xray < 0 || !_targets[static_cast<size_t>(_xray)]) return nullptr;
    // A close-up at 2.0 lasting 1.5 s is up from 2.0 until just before 3.5.
    for (const eng::ReplayEvent& e : _replay.events)
        if (e.kind == "xray" && _time >= e.time && _time < e.time + e.seconds) return &e;
    return nullptr;
}

void ReplayPlayer::ShowLens(bool shown) {
    if (eng::SceneObject* lens = _lens.Get(); lens && lens->ActiveSelf() != shown) lens->SetActive(shown);
}

const eng::ReplayEvent* ReplayPlayer::WordNow(double& age) const {
    const eng::ReplayEvent* word = nullptr;
    // The loop runs on after a match, so the last fitting break in the list replaces earlier
    // words. One at 4.0 shows until just before 6.25; age is left alone when there is none.
    for (const eng::ReplayEvent& e : _replay.events)
        if (e.kind == "break" && !e.text.empty() && e.time <= _time && _time - e.time < kWordSeconds) word = &e;
    if (word) age = _time - word->time;
    return word;
}

bool ReplayPlayer::XRayNow(double& age, glm::vec3& focus) const {
    const eng::ReplayEvent* e = _playing ? XRayEvent() : nullptr;
    if (!e) return false;
    age = _time - e->time;
    eng::ReplayPose lens = _replay.PoseAt(_time, static_cast<size_t>(_xray));
    // The lens looks along its own +Z: unrotated at (0, 10, 0) with a reach of 2, it focuses on
    // (0, 10, 2).
    focus = lens.position + lens.rotation * glm::vec3(0.0f, 0.0f, _lensReach);
    return true;
}
