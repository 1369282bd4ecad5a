#include "engine/services/PngDecoder.h"

#include <png.h>

namespace eng {

std::shared_ptr<const DownloadedImage> PngDecoder::Decode(const std::string& bytes, std::string& error,
                                                          const PictureLimits& limits) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    auto fail = [&](const char* what) -> std::shared_ptr<const DownloadedImage> {
        error = std::string("the PNG picture ") + what + ": " + (image.message[0] ? image.message : "unknown error");
        png_image_free(&image);
        return nullptr;
    };
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return fail("cannot be read");
    if (!PictureDecoder::SidesFit(image.width, image.height, limits, error)) {
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    auto result = std::make_shared<DownloadedImage>();
    result->width = static_cast<int>(image.width);
    result->height = static_cast<int>(image.height);
    result->rgba.resize(PNG_IMAGE_SIZE(image));
    // A colour-mapped or 16-bit picture needs no buffer of its own past a row: the limit on sides
    // bounds what libpng takes.
    if (!png_image_finish_read(&image, nullptr, result->rgba.data(), 0, nullptr)) return fail("is damaged");
    png_image_free(&image);
    return result;
}

}  // namespace eng
