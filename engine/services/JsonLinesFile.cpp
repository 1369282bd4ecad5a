/*
 * Appends JSON records to a log file, opening and closing it around each write so that no handle
 * is held between calls.
 */
#include "engine/services/JsonLinesFile.h"

#include "engine/core/Logger.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <sys/stat.h>

namespace eng {

std::string JsonLinesFile::TimeStamp() {
    using namespace std::chrono;
    system_clock::time_point now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    // Taken from the same `now` as the seconds, so both parts agree even at the turn of a second.
    int millis = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
    return text;
}

bool JsonLinesFile::Writable() const {
    struct stat info {};
    // A pipe or a folder in the file's place is not a file we can append lines to.
    if (::stat(_path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return false;
    // Append mode creates a missing file, so this check can leave an empty one behind.
    std::FILE* file = std::fopen(_path.c_str(), "a");
    if (!file) return false;
    std::fclose(file);
    return true;
}

bool JsonLinesFile::Append(const nlohmann::ordered_json& record) {
    // Indent -1 keeps the record on one line, and invalid UTF-8 is replaced instead of throwing.
    std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::lock_guard<std::mutex> lock(_mutex);
    struct stat info {};
    bool regular = ::stat(_path.c_str(), &info) != 0 || S_ISREG(info.st_mode);
    std::FILE* file = regular ? std::fopen(_path.c_str(), "a") : nullptr;
    bool ok = file && std::fwrite(line.data(), 1, line.size(), file) == line.size();
    // Buffered data may fail to reach the file only at fclose, so its result counts as well.
    if (file) ok = std::fclose(file) == 0 && ok;
    if (!ok && !_failedOnce) {
        _failedOnce = true;
        Logger::Error("Could not append to " + _path);
    }
    return ok;
}

}  // namespace eng
