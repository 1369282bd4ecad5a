#pragma once
// PNG pictures through libpng, into RGBA, with no chunk asking for more memory than the limits give.
#include "engine/services/PictureDecoder.h"

namespace eng {

class PngDecoder {
public:
    static std::shared_ptr<const DownloadedImage> Decode(const std::string& bytes, std::string& error,
                                                         const PictureLimits& limits);
};

}  // namespace eng
