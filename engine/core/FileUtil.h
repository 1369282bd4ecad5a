#pragma once
// Whole-file reads and crash-safe writes. A write goes to a temporary file beside the target, is
// flushed to disk and then renamed over the target, so a crash leaves either the old or the new
// text, never a torn file.
#include <string>

namespace eng {

bool ReadWholeFile(const std::string& path, std::string& out, std::string* error = nullptr);
bool WriteFileAtomic(const std::string& path, const std::string& contents, std::string* error = nullptr);
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace eng
