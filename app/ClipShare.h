#pragma once
// SHARE on the replay screen: the fall's clip is made by a headless run of the game itself, in
// the background, into the data folder's clips/ folder (named by date and level), so the replay
// screen stays live and shows the progress. In the browser the page records the clip instead.
#include "engine/replay/Replay.h"

#include <string>
#include <sys/types.h>

class ClipShare {
public:
    enum class State { Idle, Working, Done, Failed };

    // The game program the clip is made with; the running one by default.
    static std::string& Program();
    // A clip's file name without its extension, by the local time and the level's scene:
    // bonefall-20270104-031455-level_01.
    static std::string Name(const std::string& scene);

    ~ClipShare();
    // Starts making the clip of `fall` as seen through `view` ("xray", "fall", "wide"); false with
    // the reason when it cannot start.
    bool Start(const eng::Replay& fall, const std::string& dataDir, const std::string& contentDir,
               const std::string& view, std::string& error);
    // Reads the progress; call every frame while Working.
    State Poll();
    State Current() const { return _state; }
    int Percent() const { return _percent; }
    const std::string& Clip() const { return _clip; }
    const std::string& Folder() const { return _folder; }

private:
    State _state = State::Idle;
    pid_t _child = -1;
    int _pipe = -1;
    int _percent = 0;
    std::string _clip, _folder, _replay, _scratch, _pending;
};
