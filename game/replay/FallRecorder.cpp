/*
 * Records one fall at a time into a Replay. The jump calls Start, which lists the bodies, reserves
 * the buffers and takes the first sample; fixed steps add more, while sounds and X-ray changes are
 * kept as small notes. The round's end calls Stop, which takes a last sample, turns the notes into
 * events and moves the result into _last. Poses form one flat list with a row of _bodies.size()
 * entries per sample, so times, game times, fields of view and rows must grow together.
 */
#include "game/replay/FallRecorder.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/audio/AudioConfigurationSO.h"
#include "game/audio/AudioCueEventChannelSO.h"
#include "game/audio/AudioCueSO.h"
#include "game/audio/SoundManager.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/levels/GameLevel.h"
#include "game/player/CameraManager.h"
#include "game/player/CameraXRayUI.h"
#include "game/progression/DataManager.h"
#include "game/replay/ReplayTracks.h"

#include <algorithm>

namespace {

// Far more than a fall plays: a crack or two per break, the screams, the wind, the landing.
constexpr size_t kMaxNotes = 1024;

CameraXRayUI* XRayWindow() {
    CameraManager* cameras = CameraManager::I();
    return cameras ? cameras->CameraXRay() : nullptr;
}

}  // namespace

void FallRecorder::OnEnable() {
    EventManager::OnPlayerJumped.Add(this, [this] { Start(); });
    EventManager::OnGameEnd.Add(this, [this] { Stop(); });
    EventManager::OnBoneBroken.Add(this, [this](TypeBone bone, const std::string& text, const glm::vec3& at,
                                                int32_t coins) { Break(bone, text, at, coins); });
}

// A fall cut off here is not finished: _last keeps the previous one, and the partial recording
// stays in _current until the next Start.
void FallRecorder::OnDisable() {
    EventManager::OnPlayerJumped.Remove(this);
    EventManager::OnGameEnd.Remove(this);
    EventManager::OnBoneBroken.Remove(this);
    Listen(false);
    _recording = false;
}

// Drops the old subscription before anything else, so a second Listen(true) does not note each
// sound twice. The channel is remembered because the removal must reach the one that was
// subscribed to, whatever SoundManager holds by then.
void FallRecorder::Listen(bool on) {
    if (_channel) {
        _channel->OnPlayed.Remove(this);
        _channel->OnFaded.Remove(this);
        _channel->OnStopped.Remove(this);
        _channel = nullptr;
    }
    SoundManager* sound = on ? SoundManager::I() : nullptr;
    // Without a channel the fall is still recorded, only without its sounds.
    if (!sound || !sound->_playSFXOn) return;
    _channel = sound->_playSFXOn;
    _channel->OnPlayed.Add(this, [this](const AudioCueSO* cue, const AudioConfigurationSO* config, const glm::vec3& at,
                                        AudioCueKey key) {
        Add({Note::Kind::Play, 0.0, cue, config, at, key.Value, 0.0f});
    });
    _channel->OnFaded.Add(this, [this](AudioCueKey key, float seconds) {
        Add({Note::Kind::Fade, 0.0, nullptr, nullptr, glm::vec3(0.0f), key.Value, seconds});
    });
    _channel->OnStopped.Add(this, [this](AudioCueKey key) {
        Add({Note::Kind::Stop, 0.0, nullptr, nullptr, glm::vec3(0.0f), key.Value, 0.0f});
    });
}

void FallRecorder::Add(const Note& note) {
    // The capacity reserved in Start is the limit, so push_back does not reallocate during a fall;
    // once it is full, later notes are dropped.
    if (!_recording || _notes.size() == _notes.capacity()) return;
    _notes.push_back(note);
    // Callers pass 0.0 as the time; the real one is set here, in unscaled seconds since the jump.
    _notes.back().time = eng::Time::unscaledTime() - _startUnscaled;
}

void FallRecorder::WatchXRay() {
    CameraXRayUI* window = XRayWindow();
    bool shown = window && window->Owner().ActiveSelf();
    // Only changes are noted. Start resets _xray to false, so a window already open at the jump
    // still gets its opening note.
    if (shown == _xray) return;
    _xray = shown;
    Add({shown ? Note::Kind::XRayOn : Note::Kind::XRayOff, 0.0, nullptr, nullptr, glm::vec3(0.0f), -1, 0.0f});
}

void FallRecorder::WriteNotes() {
    // Needs the last sample to be in place, since a close-up that is still open is ended at this
    // length.
    const double end = _current.Length();
    for (size_t i = 0; i < _notes.size(); ++i) {
        const Note& note = _notes[i];
        eng::ReplayEvent event;
        event.time = note.time;
        event.value = note.key;
        event.seconds = note.seconds;
        event.at = note.at;
        switch (note.kind) {
        case Note::Kind::Play:
            if (!note.cue) continue;
            event.kind = "sound";
            event.name = note.cue->Name();
            event.text = note.config ? note.config->Name() : "";
            break;
        case Note::Kind::Fade:
        case Note::Kind::Stop: {
            // Only what ends a sound of this fall: the round also fades beds it started before.
            bool ours = std::any_of(_notes.begin(), _notes.begin() + static_cast<std::ptrdiff_t>(i), [&](const Note& n) {
                return n.kind == Note::Kind::Play && n.key == note.key;
            });
            if (!ours) continue;
            event.kind = note.kind == Note::Kind::Fade ? "fade" : "stop";
            break;
        }
        case Note::Kind::XRayOn: {
            // One event covers opening and closing: opened at 3.0 and closed at 4.5 gives 1.5
            // seconds. With no closing note and a length of 10.0 it gives 7.0.
            auto off = std::find_if(_notes.begin() + static_cast<std::ptrdiff_t>(i), _notes.end(),
                                    [](const Note& n) { return n.kind == Note::Kind::XRayOff; });
            event.kind = "xray";
            event.value = 0;
            event.seconds = static_cast<float>((off == _notes.end() ? end : off->time) - note.time);
            break;
        }
        case Note::Kind::XRayOff:
            continue;
        }
        _current.events.push_back(std::move(event));
    }
    // Breaks were added during the fall and notes only now, so the two runs have to be merged. At
    // equal times the stable sort keeps breaks ahead of notes.
    std::stable_sort(_current.events.begin(), _current.events.end(),
                     [](const eng::ReplayEvent& a, const eng::ReplayEvent& b) { return a.time < b.time; });
    _notes.clear();
}

// A jump during a recording starts over, and the unfinished fall is discarded.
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

    // Name and transform are added together, so track i belongs to body i and to column i of each
    // pose row.
    auto add = [&](eng::Transform& transform, std::string name) {
        _current.tracks.push_back(std::move(name));
        _bodies.push_back(eng::Ref<eng::Transform>(&transform));
    };
    for (auto& [name, transform] : ReplayTracks::Bodies(runtime.GetWorld())) add(*transform, name);
    if (eng::Camera* camera = eng::Camera::Main()) add(camera->Owner().GetTransform(), "~camera");
    // The X-ray window's lens, so its close-ups can be shown again as they were framed.
    if (CameraXRayUI* window = XRayWindow()) add(window->GetTransform(), "~xray");

    // Room for the whole fall now, so a steady step records without allocating.
    const size_t samples = static_cast<size_t>(kMaxSeconds * 50.0 / kStepsPerSample) + 1;
    // The formula gives 120 * 50 / 2 + 1 = 3001 samples; with 10 bodies that is 30010 poses. The
    // capacity of times later serves as the recording limit too.
    _current.times.reserve(samples);
    _current.gameTimes.reserve(samples);
    _current.fovs.reserve(samples);
    _current.poses.reserve(samples * _bodies.size());
    _current.events.reserve(64);
    _notes.clear();
    _notes.reserve(kMaxNotes);
    _xray = false;
    // Both clocks count from the jump. Samples store both, while notes and breaks use the unscaled
    // one.
    _startUnscaled = eng::Time::unscaledTime();
    _startGame = eng::Time::time();
    _step = 0;
    // Must be set, along with the start times, before WatchXRay runs: Add ignores notes while this
    // is false.
    _recording = true;
    Listen(true);
    WatchXRay();
    Sample();
}

// The order matters: the last sample and X-ray check need the recording still on, and WriteNotes
// needs that sample. A second end event finds _recording false and changes nothing.
void FallRecorder::Stop() {
    if (!_recording) return;
    Sample();
    WatchXRay();
    Listen(false);
    _recording = false;
    WriteNotes();
    _last = std::move(_current);
    // A moved-from replay has no dependable content, so Current() gets a fresh empty one.
    _current = eng::Replay{};
    _bodies.clear();
}

void FallRecorder::OnFixedUpdate() {
    if (!_recording) return;
    // Checked on every step, not just the sampled ones, so a close-up's times are finer than the
    // sample spacing.
    WatchXRay();
    // Start took the sample for step 0, so steps 2, 4, 6 and so on follow.
    if (++_step % kStepsPerSample != 0) return;
    if (_current.times.size() == _current.times.capacity()) return;  // past kMaxSeconds: the first part is kept
    Sample();
}

void FallRecorder::Sample() {
    // Stop calls this directly, so the limit has to be tested here as well.
    if (_current.times.size() == _current.times.capacity() && !_current.times.empty()) return;
    _current.times.push_back(eng::Time::unscaledTime() - _startUnscaled);
    _current.gameTimes.push_back(eng::Time::time() - _startGame);
    eng::Camera* camera = eng::Camera::Main();
    // The fallback keeps this list as long as times when there is no main camera.
    _current.fovs.push_back(camera ? camera->fieldOfView : 60.0f);
    for (const eng::Ref<eng::Transform>& body : _bodies) {
        eng::ReplayPose pose;
        // A body destroyed mid-fall (a burst tank) keeps its last pose.
        if (const eng::Transform* t = body.Get()) {
            pose.position = t->Position();
            pose.rotation = t->Rotation();
        } else if (_current.poses.size() >= _bodies.size()) {
            // Steps back one full row. With 3 bodies and 7 poses stored, body 1 of the third row
            // reads index 7 - 3 = 4, its own pose in the second row. In the first row there is
            // nothing to copy, and the default pose stays.
            pose = _current.poses[_current.poses.size() - _bodies.size()];
        }
        _current.poses.push_back(pose);
    }
}

// A break has its name and text at once, so it skips the notes and their limit; breaks after
// kMaxSeconds are still added.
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
