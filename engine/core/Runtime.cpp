/*
 * Starts, steps and tears down a runtime, and keeps the process-wide pointer through which the
 * static facades find it. A runtime becomes current when constructed and remembers the one before
 * it, which its destructor puts back. Frame is the single step that the other run methods repeat,
 * and it makes its own runtime current while it works, so several runtimes can be stepped in turn.
 * The order of the calls inside Frame is what game code relies on.
 */
#include "engine/core/Runtime.h"

#include "engine/core/FileUtil.h"
#include "engine/core/Logger.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace eng {

namespace {
Runtime* g_current = nullptr;
}

namespace {
std::atomic<uint64_t> g_nextSerial{1};
}  // namespace

Runtime::Runtime(const RuntimeOptions& options)
    : _serial(g_nextSerial++), _options(options), _previous(g_current), _random(options.seed),
      _audio(options.headless ? AudioDeviceKind::Loopback : AudioDeviceKind::System), _world(_routines),
      _scenes(_world) {
    // Set only after the members are built, so _previous has already captured the former runtime.
    g_current = this;
    _app.persistentDataPath = options.persistentDataPath;
    _app.headless = options.headless;
    _app.screenWidth = options.screenWidth;
    _app.screenHeight = options.screenHeight;
    if (!options.persistentDataPath.empty()) _prefs.Open(JoinPath(options.persistentDataPath, "prefs.json"));
}

Runtime::~Runtime() {
    // Another runtime may be current by now; callbacks fired during teardown must reach this one
    // through the static facades.
    g_current = this;
    _tweens.KillAll();
    _world.DestroyAll();
    _services.Shutdown();
    _routines.Clear();
    // Saved last, so preferences changed while the world and services shut down are kept.
    if (_prefs.Dirty()) _prefs.Save();
    g_current = _previous;
}

Runtime* Runtime::Current() { return g_current; }

Runtime& Runtime::Require() {
    if (!g_current) {
        Logger::Error("No runtime is running");
        std::abort();
    }
    return *g_current;
}

void Runtime::Frame(double realDt) {
    Runtime* outer = g_current;
    g_current = this;
    _world.BeginFrame();
    _input.BeginFrame();
    int steps = _clock.BeginFrame(realDt);
    // After the time phase, so that click handlers see this frame's clock.
    _eventSystem.Process(_input);
    // With zero steps, physics and fixed updates are skipped for this frame; with several, each
    // step dispatches its contacts before the next one begins.
    for (int i = 0; i < steps; ++i) {
        _clock.BeginFixedStep();
        _world.RunFixedUpdate();
        _routines.ResumeFixed(_clock);
        _physics.Step(_clock.fixedDeltaTime);
        _physics.DispatchContacts();
    }
    _clock.EndFixedSteps();
    _world.RunStarts();
    _world.RunUpdate();
    _routines.ResumeFrame(_clock, _world.Frame());
    _services.Pump(_clock.unscaledTime());
    _tweens.Update(_clock.deltaTime(), _clock.unscaledDeltaTime());
    _world.RunLateUpdate();
    _world.RunGUI();
    _renderer->Render(_world);
    _routines.ResumeEndOfFrame(_clock);
    _world.FlushDestroys(_clock.time());
    _audio.EndFrame(_clock.unscaledDeltaTime());
    _scenes.ProcessOperations(_world.Frame(), _clock.time());
    _routines.Collect();
    _world.EndFrame();
    g_current = outer;
}

void Runtime::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Frame(_options.frameTime);
}

void Runtime::RunFor(double unscaledSeconds) {
    // Counted as a double and in 64 bits, so no length overflows: NaN and negatives run nothing,
    // and anything past 2^62 frames (billions of years) is as good as for ever.
    double frames = std::round(unscaledSeconds / _options.frameTime);
    // The negated test also catches NaN, which fails every comparison. At 1/60 s per frame, 0.1 s
    // gives 6 frames, while 0.005 s rounds to 0 and runs nothing.
    if (!(frames >= 1.0)) return;
    constexpr double kMostFrames = 4611686018427387904.0;  // 2^62
    // The limit is tested before the cast, since converting infinity or a double too large for
    // int64_t is undefined.
    int64_t count = frames < kMostFrames ? static_cast<int64_t>(frames) : static_cast<int64_t>(kMostFrames);
    for (int64_t i = 0; i < count; ++i) Frame(_options.frameTime);
}

// Tests the condition before each frame, so one that already holds runs no frame.
bool Runtime::RunUntil(const std::function<bool()>& done, double timeoutSeconds) {
    double end = _clock.unscaledTime() + timeoutSeconds;
    while (!done()) {
        // The small slack absorbs rounding in the summed frame times, which could otherwise cost
        // one extra frame at the deadline.
        if (_clock.unscaledTime() >= end - 1e-9) return done();
        Frame(_options.frameTime);
    }
    return true;
}

// Null falls back to a NullRenderer because Frame dereferences the renderer without a test. The
// old renderer is destroyed here, so references from GetRenderer end with it.
void Runtime::SetRenderer(std::unique_ptr<FrameRenderer> renderer) {
    _renderer = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

void Runtime::ApplicationPause(bool paused) { _world.ApplicationPause(paused); }

}  // namespace eng
