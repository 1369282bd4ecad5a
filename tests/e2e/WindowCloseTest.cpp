// The real window on a virtual X display (Xvfb), closed from outside the way a desktop closes it:
// the window manager's delete (what its close button sends), a destroy (`xdotool windowclose`), and
// both at once.
// Each must end the game as its own quit does: exit code 0, the state line, the save on disk.
#include "fixtures/ProgramRun.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <sys/file.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#ifdef BONEFALL_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace {

#ifdef BONEFALL_X11

bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A virtual display of its own, on the first free number (Xvfb picks it and writes it back).
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        _pid = fork();
        if (_pid == 0) {
            close(fds[0]);
            int null = open("/dev/null", O_RDWR);
            dup2(null, 1);
            dup2(null, 2);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-noreset", "-screen", "0", "800x1100x24",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buffer[32] = {};
        ssize_t got = read(fds[0], buffer, sizeof(buffer) - 1);
        close(fds[0]);
        // The number, then a newline.
        if (got > 0) _name = ":" + std::to_string(std::atoi(buffer));
    }
    ~VirtualDisplay() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }
    const std::string& Name() const { return _name; }

private:
    pid_t _pid = -1;
    std::string _name;
};

// The game's top-level window, found by the process id it sets on it.
Window FindWindowOf(Display* display, pid_t pid) {
    Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None) return 0;
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &after, &data) == Success &&
            data && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid)
            found = children[i];
        if (data) XFree(data);
    }
    if (children) XFree(children);
    return found;
}

// The last: a desktop that destroys the window straight after asking it to close.
enum class Close { Delete, Destroy, DeleteThenDestroy };

struct CloseCase {
    const char* name;
    Close way;
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class WindowCloseTest : public ::testing::TestWithParam<CloseCase> {};

TEST_P(WindowCloseTest, ClosingTheWindowFromOutsideSavesAndPrintsTheStateLine) {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "no Xvfb to open a real window on";
    // One real display at a time: the cases run in parallel under CTest, and a loaded machine
    // starting several X servers at once left one refusing connections.
    const std::string lockPath = (std::filesystem::temp_directory_path() / "bonefall-window-close.lock").string();
    const int lock = open(lockPath.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(lock, 0) << lockPath;
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    struct Unlock {
        int fd;
        ~Unlock() { close(fd); }
    } unlock{lock};
    // Our own connection first, before the game starts on it. A server that reports its number
    // and then refuses every connection for seconds has been seen on a loaded machine: another
    // one is started then, and with none to be had the case cannot be played here.
    std::unique_ptr<VirtualDisplay> server;
    Display* display = nullptr;
    for (int servers = 0; !display && servers < 3; ++servers) {
        server = std::make_unique<VirtualDisplay>();
        if (server->Name().empty()) continue;
        for (int tries = 0; !display && tries < 100; ++tries) {
            display = XOpenDisplay(server->Name().c_str());
            if (!display) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    if (!display) GTEST_SKIP() << "no virtual X display would take a connection";
    const VirtualDisplay& virtualDisplay = *server;
    TempDir data;
    TempDir output;

    pid_t game = fork();
    if (game == 0) {
        setenv("DISPLAY", virtualDisplay.Name().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        // On a real X display SDL loads the session's libraries (D-Bus, X extensions) and unloads
        // some at its end, so what they keep shows with no name to suppress it by. The game's own
        // leaks are checked by the offscreen runs.
        const char* asan = std::getenv("ASAN_OPTIONS");
        setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
        if (!freopen(output.File("out").c_str(), "w", stdout) || !freopen(output.File("err").c_str(), "w", stderr))
            _exit(126);
        execl(BONEFALL_BINARY, BONEFALL_BINARY, "--data-dir", data.path.c_str(), "--ads", "none", "--now",
              "2027-01-05T10:00:00", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(game, 0);

    Window window = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!window && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        window = FindWindowOf(display, game);
    }
    // Past the loading screen to the home screen, as a player would be before closing it.
    if (window) std::this_thread::sleep_for(std::chrono::seconds(8));
    const Close way = GetParam().way;
    if (window && way != Close::Destroy) {
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
    }
    if (window && way != Close::Delete) XDestroyWindow(display, window);
    XSync(display, False);

    // The game ends by itself; one that does not is stopped, and fails below.
    int status = 0;
    pid_t ended = 0;
    deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((ended = waitpid(game, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (ended == 0) {
        kill(game, SIGKILL);
        waitpid(game, &status, 0);
    }
    XCloseDisplay(display);

    ASSERT_NE(window, 0u) << "the game's window never showed";
    const std::string out = ReadText(output.File("out"));
    const std::string err = ReadText(output.File("err"));
    EXPECT_EQ(ended, game) << "still running after the close";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;
    EXPECT_NE(out.find("{\"state\":"), std::string::npos) << out;
    EXPECT_EQ(err.find("X Error"), std::string::npos) << err;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(data.path) / "save.chop"));
}

INSTANTIATE_TEST_SUITE_P(Ways, WindowCloseTest,
                         ::testing::Values(CloseCase{"TheWindowManagersDelete", Close::Delete},
                                           CloseCase{"ADestroyFromOutside", Close::Destroy},
                                           CloseCase{"ADeleteAndADestroyAtOnce", Close::DeleteThenDestroy}),
                         [](const auto& info) { return std::string(info.param.name); });

#endif

}  // namespace
