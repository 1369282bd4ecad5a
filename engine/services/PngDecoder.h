#pragma once
// PNG pictures through libpng's simplified reader, into RGBA.
#include "engine/services/PictureDecoder.h"

namespace eng {

class PngDecoder {
public:
    static std::shared_ptr<const DownloadedImage> Decode(const std::string& bytes, std::string& error,
                                                         const PictureLimits& limits);
};

}  // namespace eng
