#pragma once
// Pictures from outside (a download, a file named on the command line): PNG or JPEG only, told
// apart by their first bytes, and decoded to RGBA by libpng or libjpeg-turbo, which are made and
// fuzzed for untrusted input. Anything else is refused with a reason that names what it is.
#include "engine/core/ReadLimits.h"
#include "engine/services/ImageDownload.h"

#include <cstddef>
#include <memory>
#include <string>

namespace eng {

// What one picture may cost. The game and the fuzzing harness both decode with kGame.
struct PictureLimits {
    int maxSide = 4096;                             // pixels, either way
    size_t maxEncodedBytes = ReadLimits::kPicture;  // the file or answer as it comes
    size_t maxDecoderMemory = 64u << 20;            // the decoder's own buffers, beside the RGBA result
    int maxJpegScans = 256;                         // a progressive JPEG of thousands of scans takes minutes
};

class PictureDecoder {
public:
    static constexpr PictureLimits kGame{};

    enum class Format { Png, Jpeg, Other };
    // PNG and JPEG by their signatures; everything else is Other.
    static Format Sniff(const std::string& bytes);
    // What a refused picture is, for the message: "a BMP picture", "a GIF picture", ...
    static std::string Describe(const std::string& bytes);

    // The picture, or null with `error` saying why.
    static std::shared_ptr<const DownloadedImage> Decode(const std::string& bytes, std::string& error,
                                                         const PictureLimits& limits = kGame);

    // The side limit as a message: "the picture is 5000x20, past 4096 pixels a side".
    static bool SidesFit(long width, long height, const PictureLimits& limits, std::string& error);
};

}  // namespace eng
