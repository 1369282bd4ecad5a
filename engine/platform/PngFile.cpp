#include "engine/platform/PngFile.h"

// The implementation comes compiled in the distribution's stb library.
#include <stb_image_write.h>

namespace eng {

bool PngFile::Write(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return false;
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace eng
