#pragma once
// The game as a program: builds the runtime and the scenes, boots, runs frames and reports state.
#include "app/AppOptions.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace eng {
class Runtime;
class WavWriter;
}

class AutoPlayer;

class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();

    // Checks the options and the content; on failure returns false with a one-line reason.
    bool Prepare(std::string& error);
    // Loads the first scenes and runs the requested time; returns the exit code.
    int Run();
    void Boot();
    // One JSON line: game state, level, coins, active panels, time scale.
    std::string StateLine() const;

    eng::Runtime& GetRuntime() { return *_runtime; }

private:
    int RunGame();

    AppOptions _options;
    std::string _dataDir;
    std::string _contentDir;
    std::unique_ptr<eng::Runtime> _runtime;
    eng::Ref<AutoPlayer> _bot;
    std::unique_ptr<eng::WavWriter> _audioOut;
};
