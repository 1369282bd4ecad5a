#include "engine/services/PngDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <vector>

namespace eng {

namespace {

// libpng reports errors through a callback that must not return: it jumps back to Decode.
struct ErrorHandler {
    std::jmp_buf jump;
    char message[256];
};

void OnError(png_structp png, png_const_charp message) {
    auto* handler = static_cast<ErrorHandler*>(png_get_error_ptr(png));
    std::snprintf(handler->message, sizeof handler->message, "%s", message ? message : "unknown error");
    std::longjmp(handler->jump, 1);
}

// Warnings are about chunks the picture can do without (a bad checksum on a text chunk): dropped.
void OnWarning(png_structp, png_const_charp) {}

struct Source {
    const unsigned char* data;
    size_t size;
    size_t at = 0;
};

void Read(png_structp png, png_bytep out, size_t count) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (count > source->size - source->at) png_error(png, "the file ends early");
    std::memcpy(out, source->data + source->at, count);
    source->at += count;
}

// What the jump may skip past lives here, made before setjmp and never moved after it.
struct Work {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<png_bytep> rows;
    ~Work() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// Chunks that carry nothing the game draws: skipped unread, so that no compressed text or colour
// profile is ever inflated.
const png_byte kSkipped[] = "tEXt\0zTXt\0iTXt\0iCCP\0sPLT\0eXIf\0hIST\0pCAL\0sCAL\0tIME\0pHYs\0oFFs\0sTER";

// Fills `image`, or gives false with `error`. Only plain data and pointers made before setjmp live
// in this frame, so libpng's jump out of an error leaves nothing half-made.
bool ReadInto(Work& work, Source& source, ErrorHandler& handler, DownloadedImage& image, std::string& error,
              const PictureLimits& limits) {
    if (setjmp(handler.jump)) {
        error = std::string("the PNG picture is damaged: ") + handler.message;
        return false;
    }
    png_structp png = work.png;
    png_infop info = work.info;
    png_set_read_fn(png, &source, Read);
    // No chunk may ask for more than the decoder's memory, whatever its length field says.
    png_set_chunk_malloc_max(png, limits.maxDecoderMemory);
    png_set_chunk_cache_max(png, 256);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkipped, sizeof kSkipped / 5);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (!PictureDecoder::SidesFit(width, height, limits, error)) return false;
    // Everything to 8-bit RGBA: palettes and small greys expanded, transparency as alpha.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4)
        png_error(png, "an unexpected row layout");
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    work.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        work.rows[y] = image.rgba.data() + static_cast<size_t>(y) * width * 4;
    png_read_image(png, work.rows.data());
    return true;
}

}  // namespace

std::shared_ptr<const DownloadedImage> PngDecoder::Decode(const std::string& bytes, std::string& error,
                                                          const PictureLimits& limits) {
    auto image = std::make_shared<DownloadedImage>();
    Work work;
    ErrorHandler handler{};
    Source source{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
    work.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &handler, OnError, OnWarning);
    if (!work.png || !(work.info = png_create_info_struct(work.png))) {
        error = "the PNG picture cannot be read: out of memory";
        return nullptr;
    }
    if (!ReadInto(work, source, handler, *image, error, limits)) return nullptr;
    return image;
}

}  // namespace eng
