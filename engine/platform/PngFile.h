#pragma once
// Writes an image to a PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class PngFile {
public:
    // `rgba` holds width x height pixels, rows from the top. False when the file cannot be written.
    static bool Write(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);
};

}  // namespace eng
