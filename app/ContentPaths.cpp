/*
 * Finds the content folder by climbing from the running executable, trying its own folder and two
 * above, and otherwise falls back to "content" relative to the working directory.
 */
#include "app/ContentPaths.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string ContentPaths::Find() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path dir = exe.parent_path();
        for (int up = 0; up < 3 && !dir.empty(); ++up, dir = dir.parent_path())
            if (fs::is_directory(dir / "content", ec)) return (dir / "content").string();
    }
    return "content";
}

std::string ContentPaths::File(const std::string& contentDir, const std::string& relative) {
    return (fs::path(contentDir) / relative).string();
}
