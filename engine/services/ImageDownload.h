#pragma once
// A web request that downloads an image (or reads it from a file) and decodes it to RGBA pixels.
// The answer comes on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct DownloadedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows from the top
};

class ImageDownload {
public:
    virtual ~ImageDownload() = default;
    // `onDone(image, error)`: the image, or null and why.
    virtual void
    Download(const std::string& address,
             std::function<void(std::shared_ptr<const DownloadedImage>, const std::string&)> onDone) = 0;
};

}  // namespace eng
