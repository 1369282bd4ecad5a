#pragma once
// The engine log: levelled lines to standard error, with an in-memory capture that tests read.
// Writing is safe from any thread.
#include <string>
#include <vector>

namespace eng {

enum class LogType { Info, Warning, Error };

struct LogEntry {
    LogType type;
    std::string message;
};

class Logger {
public:
    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);
    static void Write(LogType type, const std::string& message);

    // Lines below this level are not printed (they are still captured).
    static void SetPrintLevel(LogType minimum);
    // The capture keeps every line written since it was last cleared, up to a bound.
    static const std::vector<LogEntry>& Captured();
    static void ClearCapture();
    static bool Contains(LogType type, const std::string& fragment);
    static int Count(LogType type);

    static const char* TypeName(LogType type);
};

}  // namespace eng
