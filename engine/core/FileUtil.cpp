/*
 * Reads and writes whole files so that a caller gets either the complete result or a failure, with
 * an optional reason. Reading checks the opened file's kind and size before taking its bytes in
 * chunks under a limit. Writing fills and flushes a temporary file beside the target, then renames
 * it into place. SetAside moves a file to a new name so its contents are kept.
 */
#include "engine/core/FileUtil.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace {
// Reads errno, so it must run before cleanup such as close or unlink, which can overwrite it.
void SetError(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
}
}  // namespace

// Units step by 1024: 1023 gives "1023 bytes" and 1536 gives "1.5 kB".
std::string ByteSize(size_t bytes) {
    char text[32];
    if (bytes < 1024)
        std::snprintf(text, sizeof text, "%zu bytes", bytes);
    else if (bytes < (size_t{1} << 20))
        std::snprintf(text, sizeof text, "%.1f kB", static_cast<double>(bytes) / 1024.0);
    else if (bytes < (size_t{1} << 30))
        std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    else
        std::snprintf(text, sizeof text, "%.1f GB", static_cast<double>(bytes) / (1024.0 * 1024.0 * 1024.0));
    return text;
}

bool ReadWholeFile(const std::string& path, std::string& out, std::string* error) {
    return ReadWholeFile(path, out, ReadLimits::kDataFile, error);
}

bool ReadWholeFile(const std::string& path, std::string& out, size_t maxBytes, std::string* error) {
    // Cleared first, and again on later failures, so a false return always leaves `out` empty.
    out.clear();
    // Non-blocking, so a pipe or a device in the file's place can't hold start-up; it is refused below.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, "cannot open");
        return false;
    }
    struct stat info {};
    // Examines the open descriptor, not the path, so the file checked is the one read even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        SetError(error, "cannot examine");
        ::close(fd);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        if (error) *error = "not a regular file";
        ::close(fd);
        return false;
    }
    auto tooLarge = [&] {
        if (error) *error = "larger than the limit of " + ByteSize(maxBytes) + " for this file";
        ::close(fd);
        out.clear();
        return false;
    };
    // The stated size refuses a huge (or sparse) file unread; the count below, one that grows while
    // it is read.
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes) return tooLarge();
    // Reserved only after the limit check, so a huge stated size can't force a huge allocation.
    out.reserve(static_cast<size_t>(info.st_size));
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            // `out` never exceeds the limit, so the subtraction can't wrap. With a limit of 10000
            // and 8192 bytes held, a chunk over 1808 is refused.
            if (static_cast<size_t>(n) > maxBytes - out.size()) return tooLarge();
            out.append(buffer, static_cast<size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            // An interrupted read (EINTR) skips this branch and is tried again; other errors
            // discard what was read so far.
            SetError(error, "cannot read");
            ::close(fd);
            out.clear();
            return false;
        }
    }
    ::close(fd);
    return true;
}

bool WriteFileAtomic(const std::string& path, const std::string& contents, std::string* error) {
    std::string temp = path + ".tmp";
    // Whatever a crash or a stranger left under the temporary name goes; opening it could block (a
    // pipe) or write through a link.
    ::unlink(temp.c_str());
    // O_EXCL makes the open fail if something has taken the name again since the unlink.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, "cannot create " + temp);
        return false;
    }
    size_t written = 0;
    // One write may take only part of the data, so each pass resumes at `written`. Empty contents
    // skip the loop and give an empty file.
    while (written < contents.size()) {
        ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            SetError(error, "cannot write " + temp);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        written += static_cast<size_t>(n);
    }
    // Both calls run before either result is tested, so the descriptor is closed even when the
    // flush fails.
    int synced = ::fsync(fd);
    int closed = ::close(fd);
    if (synced != 0 || closed != 0) {
        SetError(error, "cannot flush " + temp);
        ::unlink(temp.c_str());
        return false;
    }
    // Replaces the target in one step. The data is flushed first, or a crash could leave the final
    // name on incomplete contents.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        SetError(error, "cannot rename " + temp);
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent, hence ".". Failure here is ignored, as the new file is
    // already in place.
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// Returns the new path, or an empty string if the rename failed. The clock count in the name keeps
// earlier copies apart.
std::string SetAside(const std::string& path) {
    std::string aside =
        path + ".unreadable-" + std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    return ec ? std::string() : aside;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / name).string();
}

}  // namespace eng
