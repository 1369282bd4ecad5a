/*
 * Turns a JPEG held in memory into RGBA pixels, or into an error text. Decode owns the image, the
 * decoder state and the error and progress blocks, and ReadInto makes the libjpeg calls on them.
 * Errors, warnings and too many scans all leave by a longjmp to the setjmp in ReadInto, which is
 * the one place that cleans up after them.
 */
#include "engine/services/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace eng {

namespace {

// libjpeg reports errors through a callback that must not return: it jumps back to Decode.
struct ErrorHandler {
    // Must stay the first member: libjpeg knows only this part, and the callbacks cast its address
    // back to the whole ErrorHandler. ScanLimit relies on the same layout.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr cinfo) {
    auto* handler = reinterpret_cast<ErrorHandler*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, handler->message);
    std::longjmp(handler->jump, 1);
}

// Warnings (level -1) stop the decoding too; trace messages (level >= 0) are ignored.
void OnMessage(j_common_ptr cinfo, int level) {
    if (level < 0) OnError(cinfo);
}

// A small progressive file can hold very many scans, each of them costly for a large picture, so
// their number is capped.
struct ScanLimit {
    jpeg_progress_mgr base;
    int maxScans;
};

void OnProgress(j_common_ptr cinfo) {
    auto* limit = reinterpret_cast<ScanLimit*>(cinfo->progress);
    auto* decompress = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (cinfo->is_decompressor && decompress->input_scan_number > limit->maxScans) {
        auto* handler = reinterpret_cast<ErrorHandler*>(cinfo->err);
        std::snprintf(handler->message, sizeof handler->message, "more than %d scans", limit->maxScans);
        std::longjmp(handler->jump, 1);
    }
}

// Fills `image`, or gives false with `error`. Only plain data and pointers made before setjmp live
// in this frame, so libjpeg's jump out of an error leaves nothing half-made.
bool ReadInto(jpeg_decompress_struct& cinfo, ErrorHandler& handler, ScanLimit& scans,
              const std::string& bytes, DownloadedImage& image, std::string& error,
              const PictureLimits& limits) {
    // The handler and the jump target must be in place before jpeg_create_decompress, which can
    // already fail. Decode zeroed cinfo, so destroying it is fine even then.
    cinfo.err = jpeg_std_error(&handler.base);
    handler.base.error_exit = OnError;
    handler.base.emit_message = OnMessage;
    if (setjmp(handler.jump)) {
        jpeg_destroy_decompress(&cinfo);
        error = std::string("the JPEG picture is damaged: ") + handler.message;
        return false;
    }
    jpeg_create_decompress(&cinfo);
    // Set after the create call, which makes `mem` and clears the other fields, `progress`
    // included.
    cinfo.mem->max_memory_to_use = static_cast<long>(limits.maxDecoderMemory);
    scans.base.progress_monitor = OnProgress;
    scans.maxScans = limits.maxJpegScans;
    cinfo.progress = &scans.base;
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Only the header has been read here, so an oversized picture is refused before memory is
    // taken for its pixels.
    if (!PictureDecoder::SidesFit(cinfo.image_width, cinfo.image_height, limits, error)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Belongs between reading the header, which picks a default, and the start, which acts on it.
    // Alpha comes out as 255.
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    image.width = static_cast<int>(cinfo.output_width);
    image.height = static_cast<int>(cinfo.output_height);
    image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    while (cinfo.output_scanline < cinfo.output_height) {
        // At width 100, row 2 starts at byte 800. Each read moves output_scanline on, which ends
        // the loop.
        JSAMPROW row = image.rgba.data() + static_cast<size_t>(cinfo.output_scanline) * image.width * 4;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace

std::shared_ptr<const DownloadedImage> JpegDecoder::Decode(const std::string& bytes, std::string& error,
                                                           const PictureLimits& limits) {
    auto image = std::make_shared<DownloadedImage>();
    jpeg_decompress_struct cinfo{};
    ErrorHandler handler{};
    ScanLimit scans{};
    if (!ReadInto(cinfo, handler, scans, bytes, *image, error, limits)) return nullptr;
    return image;
}

}  // namespace eng
