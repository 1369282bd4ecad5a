#pragma once
// Whole-file reads and crash-safe writes. A write goes to a temporary file beside the target, is
// flushed to disk and then renamed over the target, so a crash leaves either the old or the new
// text, never a torn file.
#include "engine/core/ReadLimits.h"

#include <cstddef>
#include <string>

namespace eng {

// Refuses a file larger than `maxBytes` (ReadLimits) unread, with the reason in `error`.
bool ReadWholeFile(const std::string& path, std::string& out, size_t maxBytes, std::string* error = nullptr);
// A data-folder file: at most ReadLimits::kDataFile.
bool ReadWholeFile(const std::string& path, std::string& out, std::string* error = nullptr);
// Moves a file that could not be read out of the way, beside itself as PATH.unreadable-<time>, for
// the player or support to look at. The new name, or empty when it could not be moved.
std::string SetAside(const std::string& path);
// "1.5 MB" and the like, for messages about sizes.
std::string ByteSize(size_t bytes);
bool WriteFileAtomic(const std::string& path, const std::string& contents, std::string* error = nullptr);
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace eng
