#pragma once
// A file of JSON lines, one record per line, appended to from any thread. Each line is written
// whole and flushed, so a crash loses at most the line being written.
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

class JsonLinesFile {
public:
    explicit JsonLinesFile(std::string path) : _path(std::move(path)) {}
    const std::string& Path() const { return _path; }
    // False when the line could not be written (the reason is logged once).
    bool Append(const nlohmann::ordered_json& record);
    // Whether the file's folder takes the file: what an analytics dependency check can see.
    bool Writable() const;

    // "2024-05-01T12:30:05.120Z": wall-clock time, UTC, to the millisecond.
    static std::string TimeStamp();

private:
    std::string _path;
    std::mutex _mutex;
    bool _failedOnce = false;
};

}  // namespace eng
