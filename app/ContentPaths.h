#pragma once
// Finds the game's content folder: next to the executable (the build copies it there), or one
// folder up (test binaries live in a subfolder of the build).
#include <string>

class ContentPaths {
public:
    static std::string Find();
    static std::string File(const std::string& contentDir, const std::string& relative);
};
