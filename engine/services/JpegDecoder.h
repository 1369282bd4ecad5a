#pragma once
// JPEG pictures through libjpeg-turbo, into RGBA. A warning (a cut-short file, corrupt data) is
// taken as an error: a picture from outside is shown whole or not at all.
#include "engine/services/PictureDecoder.h"

namespace eng {

class JpegDecoder {
public:
    static std::shared_ptr<const DownloadedImage> Decode(const std::string& bytes, std::string& error,
                                                         const PictureLimits& limits);
};

}  // namespace eng
