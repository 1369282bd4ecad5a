// The cross-promotion picture as it arrives from the network: any bytes are decoded or refused with
// a reason, and a decoded picture is within the size limit with all its pixels. The limits are the
// game's own, so a picture the game refuses for its size is not a finding.
#include "engine/services/PictureDecoder.h"
#include "fuzz/FuzzLog.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const eng::PictureLimits& limits = eng::PictureDecoder::kGame;
    auto image = eng::PictureDecoder::Decode(bytes, error, limits);
    if (!image && error.empty()) __builtin_trap();
    if (image &&
        (image->width <= 0 || image->height <= 0 || image->width > limits.maxSide ||
         image->height > limits.maxSide ||
         image->rgba.size() != static_cast<size_t>(image->width) * image->height * 4))
        __builtin_trap();
    return 0;
}
