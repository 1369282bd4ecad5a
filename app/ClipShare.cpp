/*
 * Turns a recorded fall into a video clip by running the game program again as a headless child
 * process. Start saves the replay into a new scratch folder and spawns the child with its stderr
 * on a pipe; Poll then drains that pipe for progress and collects the child once it exits. The
 * scratch folder is removed after the child has ended, while the clip itself stays in the data
 * folder.
 */
#include "app/ClipShare.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

// Worked out once, on first use, then kept. The result is a reference, so a caller can put another
// path in its place before Start reads it.
std::string& ClipShare::Program() {
    static std::string program = [] {
        std::error_code ec;
        fs::path self = fs::read_symlink("/proc/self/exe", ec);
        return ec ? std::string("bonefall") : self.string();
    }();
    return program;
}

std::string ClipShare::Name(const std::string& scene) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return "bonefall-" + std::string(stamp) + "-" + scene;
}

// The child is ended and waited for before the scratch folder goes, so it cannot still be using
// the replay in there. After a finished run Poll has already reset these members and nothing is
// left to do.
ClipShare::~ClipShare() {
    if (_child > 0) {
        ::kill(_child, SIGTERM);
        ::waitpid(_child, nullptr, 0);
    }
    if (_pipe >= 0) ::close(_pipe);
    std::error_code ec;
    if (!_scratch.empty()) fs::remove_all(_scratch, ec);
}

bool ClipShare::Start(const eng::Replay& fall, const std::string& dataDir, const std::string& contentDir,
                      const std::string& view, std::string& error) {
#ifdef __EMSCRIPTEN__
    (void)fall, (void)dataDir, (void)contentDir, (void)view;
    error = "in the browser the page records the clip";
    return false;
#else
    if (_state == State::Working) {
        error = "a clip is being made";
        return false;
    }
    std::error_code ec;
    _folder = (fs::path(dataDir) / "clips").string();
    fs::create_directories(_folder, ec);
    _clip = (fs::path(_folder) / (Name(fall.scene) + ".webm")).string();
    std::string scratch = (fs::temp_directory_path() / "bonefall-share-XXXXXX").string();
    if (!::mkdtemp(scratch.data())) {
        error = "no room for the clip's work";
        return false;
    }
    // mkdtemp has filled in the X's in place, so this is the real folder name; it is stored only
    // once the folder exists.
    _scratch = scratch;
    _replay = (fs::path(_scratch) / "fall.bfr").string();
    if (!fall.Save(_replay, error)) return false;
    fs::create_directories(fs::path(_scratch) / "data", ec);

    int fds[2];
    if (::pipe(fds) != 0) {
        error = "cannot start the clip";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, stderr becomes the pipe's write end, which is where Poll looks for progress;
    // stdout is thrown away.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string data = (fs::path(_scratch) / "data").string();
    std::vector<std::string> args = {Program(), "--headless", "--replay", _replay, "--export-clip", _clip,
                                     "--data-dir", data, "--replay-view", view};
    if (!contentDir.empty()) args.insert(args.end(), {"--content-dir", contentDir});
    // These pointers lead into the strings of args, so args must not change between here and the
    // spawn. The list has to end with a null.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int spawned = posix_spawn(&_child, Program().c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        _child = -1;
        // posix_spawn returns its error number instead of setting errno.
        error = "cannot start the clip: " + std::string(std::strerror(spawned));
        return false;
    }
    // The read end is made non-blocking so that Poll returns at once when the child has written
    // nothing, instead of stalling the frame.
    _pipe = fds[0];
    ::fcntl(_pipe, F_SETFL, ::fcntl(_pipe, F_GETFL) | O_NONBLOCK);
    _percent = 0;
    _pending.clear();
    _state = State::Working;
    return true;
#endif
}

ClipShare::State ClipShare::Poll() {
    if (_state != State::Working) return _state;
    char buffer[512];
    for (;;) {
        ssize_t n = ::read(_pipe, buffer, sizeof buffer);
        if (n <= 0) break;
        _pending.append(buffer, static_cast<size_t>(n));
    }
    // "bonefall: making the clip: 40 %"
    for (size_t end; (end = _pending.find('\n')) != std::string::npos; _pending.erase(0, end + 1)) {
        int percent = 0;
        // A line that does not match leaves the last percentage standing, and one still without
        // its newline waits in _pending for a later read.
        if (std::sscanf(_pending.c_str(), "bonefall: making the clip: %d", &percent) == 1) _percent = percent;
    }
    int status = 0;
    // With WNOHANG this gives 0 while the child is still running, so the state stays Working.
    if (::waitpid(_child, &status, WNOHANG) == _child) {
        _child = -1;
        ::close(_pipe);
        _pipe = -1;
        // Only a normal exit with code 0 counts as done; a child ended by a signal has failed.
        _state = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? State::Done : State::Failed;
        std::error_code ec;
        fs::remove_all(_scratch, ec);
        _scratch.clear();
    }
    return _state;
}
