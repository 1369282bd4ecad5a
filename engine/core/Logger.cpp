/*
 * Sends each message through Write, which captures it and prints it if its level is high enough.
 * Contains and Count search the capture, so they also find lines that were too low to print. Both
 * share one mutex with Write and ClearCapture; it is not recursive, so nothing may log while
 * holding it.
 */
#include "engine/core/Logger.h"

#include <cstdio>
#include <mutex>

namespace eng {
namespace {

constexpr size_t kCaptureLimit = 10000;

struct LogState {
    std::mutex mutex;  // outside services log from their worker threads
    std::vector<LogEntry> captured;
    LogType printLevel = LogType::Info;
};

LogState& State() {
    // Built on first use, so logging also works during the start-up of other static objects.
    static LogState state;
    return state;
}

}  // namespace

void Logger::Info(const std::string& message) { Write(LogType::Info, message); }
void Logger::Warning(const std::string& message) { Write(LogType::Warning, message); }
void Logger::Error(const std::string& message) { Write(LogType::Error, message); }

void Logger::Write(LogType type, const std::string& message) {
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Once the capture is full the earliest lines stay and later ones are only printed, so
    // Contains and Count miss them until ClearCapture.
    if (state.captured.size() < kCaptureLimit) state.captured.push_back({type, message});
    // Relies on LogType being declared in rising order of severity.
    if (static_cast<int>(type) >= static_cast<int>(state.printLevel))
        std::fprintf(stderr, "[%s] %s\n", TypeName(type), message.c_str());
}

void Logger::SetPrintLevel(LogType minimum) { State().printLevel = minimum; }

const std::vector<LogEntry>& Logger::Captured() { return State().captured; }

void Logger::ClearCapture() {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().captured.clear();
}

bool Logger::Contains(LogType type, const std::string& fragment) {
    std::lock_guard<std::mutex> lock(State().mutex);
    for (const LogEntry& entry : State().captured)
        if (entry.type == type && entry.message.find(fragment) != std::string::npos) return true;
    return false;
}

int Logger::Count(LogType type) {
    std::lock_guard<std::mutex> lock(State().mutex);
    int count = 0;
    for (const LogEntry& entry : State().captured)
        if (entry.type == type) ++count;
    return count;
}

const char* Logger::TypeName(LogType type) {
    switch (type) {
    case LogType::Info: return "info";
    case LogType::Warning: return "warning";
    case LogType::Error: return "error";
    }
    return "?";
}

}  // namespace eng
