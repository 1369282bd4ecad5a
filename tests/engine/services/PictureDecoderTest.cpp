// Pictures from outside: PNG and JPEG decode whole; every other format, and a PNG or JPEG that is
// cut short or damaged, is refused with a message that names the real cause, before any decoder
// but libpng's or libjpeg's has seen it.
#include "engine/services/PictureDecoder.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

namespace {

void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<char*>(data), static_cast<size_t>(size));
}

std::vector<uint8_t> Pixels(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4));
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 : i * 7);
    return pixels;
}

std::string Png(int width, int height) {
    std::string bytes;
    auto pixels = Pixels(width, height);
    stbi_write_png_to_func(Append, &bytes, width, height, 4, pixels.data(), width * 4);
    return bytes;
}

std::string Jpeg(int width, int height) {
    std::string bytes;
    auto pixels = Pixels(width, height);
    stbi_write_jpg_to_func(Append, &bytes, width, height, 4, pixels.data(), 90);
    return bytes;
}

std::string Bmp() {
    std::string bytes;
    auto pixels = Pixels(4, 4);
    stbi_write_bmp_to_func(Append, &bytes, 4, 4, 4, pixels.data());
    return bytes;
}

std::string Tga() {
    std::string bytes;
    auto pixels = Pixels(4, 4);
    stbi_write_tga_to_func(Append, &bytes, 4, 4, 4, pixels.data());
    return bytes;
}

std::string Hdr() {
    std::string bytes;
    std::vector<float> pixels(4 * 4 * 3, 0.5f);
    stbi_write_hdr_to_func(Append, &bytes, 4, 4, 3, pixels.data());
    return bytes;
}

// A JPEG whose first Huffman table claims 304 codes (a table holds 256 at most).
std::string JpegWithAnOverfullHuffmanTable() {
    std::string bytes = "\xff\xd8\xff\xc4";
    int length = 2 + 1 + 16 + 304;
    bytes += static_cast<char>(length >> 8);
    bytes += static_cast<char>(length & 0xff);
    bytes += '\0';
    bytes += std::string(16, '\x13');
    bytes += std::string(304, '\x01');
    return bytes;
}

uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xffffffffu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose header says 100000 x 100000: refused from the header, nothing allocated for it.
std::string HugePng() {
    std::string bytes = Png(1, 1);
    const char side[4] = {0x00, 0x01, static_cast<char>(0x86), static_cast<char>(0xa0)};
    bytes.replace(16, 4, side, 4);
    bytes.replace(20, 4, side, 4);
    uint32_t crc = Crc32(bytes.substr(12, 17));  // the chunk's type and data
    for (int i = 0; i < 4; ++i) bytes[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    return bytes;
}

TEST(PictureDecoderTest, PngAndJpegDecodeWholeInRgba) {
    for (const auto& [name, bytes] :
         std::vector<std::pair<std::string, std::string>>{{"png", Png(37, 21)}, {"jpeg", Jpeg(37, 21)}}) {
        std::string error;
        auto image = eng::PictureDecoder::Decode(bytes, error);
        ASSERT_TRUE(image) << name << ": " << error;
        EXPECT_EQ(image->width, 37) << name;
        EXPECT_EQ(image->height, 21) << name;
        EXPECT_EQ(image->rgba.size(), 37u * 21u * 4u) << name;
        EXPECT_EQ(image->rgba[3], 255) << name;
    }
    // The pixels are the ones written, exactly for the lossless format.
    std::string error;
    auto png = eng::PictureDecoder::Decode(Png(5, 3), error);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->rgba, Pixels(5, 3));
}

TEST(PictureDecoderTest, EveryOtherFormatAndEveryDamagedPictureIsRefusedWithItsCause) {
    std::string png = Png(16, 16), jpeg = Jpeg(64, 64);
    struct Case {
        const char* name;
        std::string bytes;
        std::string error;
    };
    const std::string only = ": only PNG and JPEG pictures are shown";
    std::vector<Case> cases = {
        {"empty", "", "no picture data"},
        {"bmp", Bmp(), "a BMP picture" + only},
        {"gif", "GIF89a\x04\x00\x04\x00\x80\x00\x00", "a GIF picture" + only},
        {"psd", "8BPS\x00\x01\x00\x00\x00\x00\x00\x00", "a PSD picture" + only},
        {"tga", Tga(), "not a PNG or JPEG picture" + only},
        {"hdr", Hdr(), "an HDR picture" + only},
        {"short ppm", "P6\n64 64\n255\n\x01\x02", "a PNM picture" + only},
        {"pgm", "P5 2 2 255 abcd", "a PNM picture" + only},
        {"png signature cut", png.substr(0, 6), "a PNG picture with a broken signature" + only},
        {"png cut short", png.substr(0, png.size() / 2), "the PNG picture is damaged: "},
        {"png header only", png.substr(0, 33), "the PNG picture "},
        {"jpeg cut short", jpeg.substr(0, jpeg.size() / 2),
         "the JPEG picture is damaged: Premature end of JPEG file"},
        {"jpeg start only", jpeg.substr(0, 3), "the JPEG picture is damaged: "},
        {"jpeg huffman", JpegWithAnOverfullHuffmanTable(),
         "the JPEG picture is damaged: Bogus Huffman table definition"},
        {"png too large", HugePng(), "the picture is 100000x100000, past 4096 pixels a side"},
        // A text chunk whose length asks for 1.8 GB: skipped unread, never allocated.
        {"png chunk asking 1.8 GB", png.substr(0, 33) + std::string("\x6f\x46\x46\x73iTXtxyz", 11),
         "the PNG picture is damaged: the file ends early"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(eng::PictureDecoder::Decode(c.bytes, error)) << c.name;
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.name << ": " << error;
        EXPECT_EQ(error.find("png sig"), std::string::npos) << c.name << ": " << error;
    }
}

TEST(PictureDecoderTest, TheLimitsAreTheCallersOwn) {
    eng::PictureLimits small;
    small.maxSide = 32;
    std::string error;
    EXPECT_FALSE(eng::PictureDecoder::Decode(Jpeg(33, 8), error, small));
    EXPECT_EQ(error, "the picture is 33x8, past 32 pixels a side");
    EXPECT_TRUE(eng::PictureDecoder::Decode(Jpeg(32, 8), error, small)) << error;
    small.maxEncodedBytes = 20;
    EXPECT_FALSE(eng::PictureDecoder::Decode(Png(32, 8), error, small));
    EXPECT_EQ(error, "the picture is larger than the limit of 20 bytes");
}

}  // namespace
