// A clip written frame by frame reads back as what was put in: its size, rate, length, both
// streams, and pictures the right way up.
#include "engine/media/ClipWriter.h"

#include "fixtures/ClipProbe.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The writer is used in a fixed order: Open, then a picture and its share of sound for each frame,
// then Finish, and only then is the file read back. The frame rate is left at the settings'
// default, which the checks expect to be 30, so 60 frames make two seconds.
TEST(ClipWriterTest, AClipOfEitherKindReadsBackWithItsSizeRateLengthSoundAndPicturesUpright) {
    for (const char* name : {"clip.webm", "clip.mp4"}) {
        SCOPED_TRACE(name);
        fs::path path = fs::path(testing::TempDir()) / name;
        eng::ClipWriter writer;
        eng::ClipWriter::Settings settings;
        settings.width = 180;
        settings.height = 320;
        std::string error;
        ASSERT_TRUE(writer.Open(path.string(), settings, error)) << error;
        // Two seconds: GL's rows come bottom-up, the bottom half red and the top half blue.
        std::vector<uint8_t> rgba(static_cast<size_t>(settings.width) * settings.height * 4);
        // Left and right samples alternate. 1600 pairs a frame at 30 frames a second make 48000
        // pairs a second, which keeps the sound as long as the pictures.
        std::vector<float> sound(1600 * 2);
        for (int f = 0; f < 60; ++f) {
            for (int y = 0; y < settings.height; ++y)
                for (int x = 0; x < settings.width; ++x) {
                    // Row y = 0 is the bottom of the picture, so the index needs no flip here.
                    uint8_t* px = &rgba[(static_cast<size_t>(y) * settings.width + x) * 4];
                    bool bottom = y < settings.height / 2;
                    px[0] = bottom ? 230 : 20;
                    // Green changes with each frame, so no two pictures are alike; the last value
                    // is 59 * 4 = 236, which still fits a byte.
                    px[1] = static_cast<uint8_t>(f * 4);
                    px[2] = bottom ? 20 : 230;
                    px[3] = 255;
                }
            ASSERT_TRUE(writer.AddFrame(rgba.data(), true));
            // The phase counts samples from the start of the clip (f * 1600 + i), so the tone runs
            // on across frame borders without a jump.
            for (size_t i = 0; i < 1600; ++i)
                sound[2 * i] = sound[2 * i + 1] = 0.3f * std::sin(static_cast<float>(f * 1600 + i) * 0.06f);
            ASSERT_TRUE(writer.AddSound(sound.data(), 1600));
        }
        ASSERT_TRUE(writer.Finish(error)) << error;

        ClipInfo p = ReadClip(path.string(), {0.0});
        EXPECT_EQ(p.videoStreams, 1);
        EXPECT_EQ(p.audioStreams, 1);
        EXPECT_EQ(p.width, 180);
        EXPECT_EQ(p.height, 320);
        EXPECT_NEAR(p.fps, 30.0, 0.5);
        EXPECT_NEAR(p.seconds, 2.0, 0.15);
        EXPECT_EQ(p.frames, 60);
        ASSERT_FALSE(p.pictures[0].empty());
        // The picture read back has three bytes a pixel and its first row at the top. Row 10 and
        // row 310 of 320, both at column 90 of 180, lie well inside the two halves, away from the
        // blurred border between the colours. The limit of 150 leaves room for lossy coding, while
        // a flipped picture would give about 20 in both checks.
        const uint8_t* top = &p.pictures[0][(10 * 180 + 90) * 3];
        const uint8_t* bottom = &p.pictures[0][(310 * 180 + 90) * 3];
        EXPECT_GT(top[2], 150);  // blue at the top of the picture
        EXPECT_GT(bottom[0], 150);
    }
}

TEST(ClipWriterTest, ABadNameOrSizeIsRefusedWithItsReason) {
    struct Case {
        const char* name;
        int width;
        const char* says;
    };
    // Each case breaks one rule and keeps the others, so the reason found in the message can only
    // come from that rule.
    const Case cases[] = {
        {"clip.avi", 180, ".webm or .mp4"},
        {"clip.webm", 181, "even"},
        {"no-such-folder/clip.webm", 180, "cannot write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::ClipWriter writer;
        eng::ClipWriter::Settings settings;
        settings.width = c.width;
        settings.height = 320;
        std::string error;
        fs::path path = fs::path(testing::TempDir()) / c.name;
        EXPECT_FALSE(writer.Open(path.string(), settings, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // After a refused Open a frame must be turned down before its pixels are read, since the
        // pointer here is null.
        EXPECT_FALSE(writer.AddFrame(nullptr, true));
    }
}

}  // namespace
