#pragma once
// The runtime: owns the world of scene objects, scenes, clocks, routines, tweens, assets and
// preferences, input and the UI event system, and runs frames in a fixed order:
//   input -> time -> UI pointer events -> fixed steps (OnFixedUpdate, fixed-step waits, physics step,
//   contact dispatch) ->
//   pending OnStarts -> OnUpdate -> routines and Invokes -> outside services' answers -> tweens ->
//   OnLateUpdate -> OnGUI ->
//   render -> end-of-frame waits -> deferred destroys -> sound (voices placed, the frame's samples
//   rendered) -> scene operations.
// Headless runs step it with a fixed frame time; the desktop app feeds it real frame times.
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Prefs.h"
#include "engine/core/Rng.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/TweenManager.h"
#include "engine/services/ServiceHub.h"
#include "engine/ui/EventSystem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace eng {

struct RuntimeOptions {
    double frameTime = 1.0 / 60.0;  // the fixed frame time of RunFrames/RunFor
    bool headless = true;
    std::string persistentDataPath;  // empty: no preferences file
    uint32_t seed = 1;
    int screenWidth = 1080;
    int screenHeight = 1920;
};

class Runtime {
public:
    explicit Runtime(const RuntimeOptions& options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime the engine's static facades (Time, Random, SceneManager, ...) talk to.
    static Runtime* Current();
    static Runtime& Require();
    // Unique to this runtime for the process's life, unlike its address, which a later runtime
    // may be given: what belongs to one launch is keyed by it.
    uint64_t Serial() const { return _serial; }

    void Frame(double realDt);
    void RunFrames(int frames);
    // Runs the frames that fit in that much unscaled time at the fixed frame time; none for NaN or
    // a negative time.
    void RunFor(double unscaledSeconds);
    // Runs frames until `done` holds or `timeoutSeconds` of unscaled time pass; returns `done()`.
    bool RunUntil(const std::function<bool()>& done, double timeoutSeconds);
    void ApplicationPause(bool paused);

    World& GetWorld() { return _world; }
    SceneManager& Scenes() { return _scenes; }
    Clock& GetClock() { return _clock; }
    // The local date and time the game reads.
    WallClock& GetWallClock() { return _wallClock; }
    Rng& GetRandom() { return _random; }
    RoutineScheduler& Routines() { return _routines; }
    TweenManager& Tweens() { return _tweens; }
    AssetRegistry& Assets() { return _assets; }
    PrefsStore& GetPrefs() { return _prefs; }
    AppState& GetApp() { return _app; }
    InputState& GetInput() { return _input; }
    EventSystem& GetEventSystem() { return _eventSystem; }
    PhysicsWorld& GetPhysics() { return _physics; }
    AudioSystem& GetAudio() { return _audio; }
    // The outside services (ads, consent, analytics, remote configuration, ...) of this run.
    ServiceHub& GetServices() { return _services; }
    const RuntimeOptions& Options() const { return _options; }
    // The renderer every frame ends its updates with; a NullRenderer unless one is set.
    FrameRenderer& GetRenderer() { return *_renderer; }
    // The scene's look (sky, ambient, key light, fog) that the renderer draws the frames with.
    RenderSettings& GetRenderSettings() { return _renderSettings; }
    void SetRenderer(std::unique_ptr<FrameRenderer> renderer);

private:
    uint64_t _serial;
    RuntimeOptions _options;
    Runtime* _previous;
    AppState _app;
    Clock _clock;
    WallClock _wallClock{_clock};
    Rng _random;
    AssetRegistry _assets;
    PrefsStore _prefs;
    RoutineScheduler _routines;
    TweenManager _tweens;
    InputState _input;
    EventSystem _eventSystem;  // outlives the world, whose canvases unregister as they go
    PhysicsWorld _physics;     // outlives the world, whose colliders remove their bodies as they go
    AudioSystem _audio;        // outlives the world, whose sources give their voices back as they go
    ServiceHub _services;      // outlives the world, whose components hold its providers
    World _world;
    SceneManager _scenes;
    std::unique_ptr<FrameRenderer> _renderer = std::make_unique<NullRenderer>();
    RenderSettings _renderSettings;
};

}  // namespace eng
