/*
 * Picks a decoder for encoded picture bytes by their leading signature. Decode checks the encoded
 * size, asks Sniff for the format and hands PNG or JPEG on; for anything else Describe supplies
 * the words of the refusal. The PNG decoder calls back into SidesFit once it has read the header,
 * before it sizes the pixel buffer.
 */
#include "engine/services/PictureDecoder.h"

#include "engine/core/FileUtil.h"
#include "engine/services/JpegDecoder.h"
#include "engine/services/PngDecoder.h"

#include <cstring>

namespace eng {

namespace {

bool StartsWith(const std::string& bytes, const char* prefix, size_t length) {
    return bytes.size() >= length && std::memcmp(bytes.data(), prefix, length) == 0;
}

}  // namespace

PictureDecoder::Format PictureDecoder::Sniff(const std::string& bytes) {
    // All eight bytes must match: a PNG whose CR LF became LF in transfer is Other, and Describe
    // then reports a broken signature.
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n", 8)) return Format::Png;
    if (StartsWith(bytes, "\xff\xd8\xff", 3)) return Format::Jpeg;
    return Format::Other;
}

std::string PictureDecoder::Describe(const std::string& bytes) {
    if (bytes.empty()) return "no picture data";
    if (StartsWith(bytes, "BM", 2)) return "a BMP picture";
    if (StartsWith(bytes, "GIF87a", 6) || StartsWith(bytes, "GIF89a", 6)) return "a GIF picture";
    if (StartsWith(bytes, "8BPS", 4)) return "a PSD picture";
    if (StartsWith(bytes, "#?RADIANCE", 10) || StartsWith(bytes, "#?RGBE", 6)) return "an HDR picture";
    if (bytes.size() >= 2 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '7') return "a PNM picture";
    // RIFF also holds WAV and AVI, so the type at byte 8 decides; the size test keeps compare from
    // starting past the end.
    if (StartsWith(bytes, "RIFF", 4) && bytes.size() >= 12 && bytes.compare(8, 4, "WEBP") == 0)
        return "a WebP picture";
    // This line and the next count on Sniff having refused the bytes, as in Decode: an intact PNG
    // or JPEG would match them too.
    if (StartsWith(bytes, "\x89PNG", 4)) return "a PNG picture with a broken signature";
    if (StartsWith(bytes, "\xff\xd8", 2)) return "a JPEG picture with a broken start";
    // TGA and many others have no signature to tell.
    return "not a PNG or JPEG picture";
}

// The limit is inclusive: with maxSide 4096, 4096x4096 passes and 4097x10 does not. A zero or
// negative side is refused too.
bool PictureDecoder::SidesFit(long width, long height, const PictureLimits& limits, std::string& error) {
    if (width > 0 && height > 0 && width <= limits.maxSide && height <= limits.maxSide) return true;
    error = "the picture is " + std::to_string(width) + "x" + std::to_string(height) + ", past " +
            std::to_string(limits.maxSide) + " pixels a side";
    return false;
}

std::shared_ptr<const DownloadedImage> PictureDecoder::Decode(const std::string& bytes, std::string& error,
                                                              const PictureLimits& limits) {
    if (bytes.size() > limits.maxEncodedBytes) {
        error = "the picture is larger than the limit of " + ByteSize(limits.maxEncodedBytes);
        return nullptr;
    }
    switch (Sniff(bytes)) {
    case Format::Png: return PngDecoder::Decode(bytes, error, limits);
    case Format::Jpeg: return JpegDecoder::Decode(bytes, error, limits);
    case Format::Other: break;
    }
    std::string what = Describe(bytes);
    error = what == "no picture data" ? what : what + ": only PNG and JPEG pictures are shown";
    return nullptr;
}

}  // namespace eng
