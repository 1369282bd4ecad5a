#pragma once
// The game as a program: builds the runtime and the scenes, boots, runs frames and reports state.
#include "app/AppOptions.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class GlRenderer;
class Replay;
class Runtime;
class TaskGroup;
class Window;
class WavWriter;
}

class AutoPlayer;
class FallRecorder;
class ReplayPlayer;
class GameUiArt;
struct GameContent;

class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();

    // Checks the options and the content; on failure returns false with a one-line reason.
    bool Prepare(std::string& error);
    // Loads the first scenes and runs the requested time; returns the exit code.
    int Run();
    // Opens the window (or an offscreen surface when headless) and its renderer; false with a
    // one-line reason.
    bool OpenWindow(std::string& error);
    void Boot();
    // Waits until every sound clip is made: benchmarks time frames without the start-up's
    // background work beside them.
    void FinishSounds();
    // The file holding the last fall's replay, written if need be (the --replay-out file, or
    // last-fall.bfr in the data folder); empty when no fall ended.
    std::string LastFallFile();
    // The options of a run that films `options.replay` into `options.exportClip`: headless, on a
    // fresh data folder of its own, nothing else.
    static AppOptions ReplayOptions(const AppOptions& options);
    // One JSON line: game state, level, coins, active panels, time scale.
    std::string StateLine() const;

    eng::Runtime& GetRuntime() { return *_runtime; }
    eng::Window* GetWindow() { return _window.get(); }
    // The renderer OpenWindow made, owned by the runtime; null without a window.
    eng::GlRenderer* GetRenderer() { return _renderer; }

private:
    // The frames of a run that draws: paced in real time in a window, fixed offscreen.
    int RunDrawn();
    // Writes the frame just drawn to a PNG file and prints a line saying so; false when it could not.
    bool TakeScreenshot(const std::string& path);
    // F12 in the window: a picture into the data folder, named by the local time.
    void TakeKeyScreenshot();
    int RunGame();
    // Plays the --replay file once the level is up, filming it for --export-clip.
    int RunReplay();
    // Reloads into the versus level the replay was recorded in; `saved` is the save's own versus
    // level, to be put back once that level is up.
    bool EnterVersus(int32_t& saved, std::string& error);
    // Writes the last fall's replay for --replay-out; false when there is none or it cannot be written.
    bool WriteReplay();
    // Makes the sound clips on worker threads from now on.
    void StartSynthesis();
    // Chooses the local providers of the outside services for this run.
    void InstallServices(const GameContent& content);

    AppOptions _options;
    std::string _dataDir;
    std::string _contentDir;
    std::vector<std::string> _skinIcons;  // the portrait sprite of each skin
    std::unique_ptr<GameUiArt> _art;      // painting from Prepare until the window takes it
    std::vector<std::function<void()>> _synthesisJobs;
    std::unique_ptr<eng::TaskGroup> _synthesis;  // the sound clips, made ahead of their first use
    // Before the runtime, so the GL context outlives the renderer the runtime holds.
    std::unique_ptr<eng::Window> _window;
    std::unique_ptr<eng::Runtime> _runtime;
    eng::GlRenderer* _renderer = nullptr;  // owned by the runtime
    eng::Ref<AutoPlayer> _bot;
    eng::Ref<FallRecorder> _recorder;
    std::unique_ptr<eng::Replay> _replay;  // the --replay file
    eng::Ref<ReplayPlayer> _replayPlayer;
    std::unique_ptr<eng::WavWriter> _audioOut;
};
