// The bot's fall leaves the game as a replay file and a portrait clip with its sound; the same
// replay, played on a fresh data folder, films the same clip; a damaged replay is refused.
#include "fixtures/ClipProbe.h"
#include "fixtures/ProgramRun.h"
#include "fixtures/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(ClipExportTest, ABotFallBecomesAReplayAndAPortraitClipThatTheReplayFilmsAgain) {
    // The replay is filmed on a data folder of its own, so the second run cannot lean on the save
    // the first one left; the files passed between the runs live in the third folder.
    TempDir data, fresh, out;
    const std::string replay = out.File("fall.bfr"), clip = out.File("fall.webm"), again = out.File("again.webm");
    ProgramResult run = RunProgram("--headless --autoplay 1 --seed 3 --ads none --data-dir '" + data.path +
                                   "' --replay-out '" + replay + "' --export-clip '" + clip + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_LE(std::filesystem::file_size(replay), 256u * 1024u);
    EXPECT_NE(run.err.find("making the clip: 100 %"), std::string::npos) << run.err;

    ClipInfo first = ReadClip(clip, {0.2, 0.4, 0.6, 0.8});
    EXPECT_EQ(first.videoStreams, 1);
    EXPECT_EQ(first.audioStreams, 1);
    EXPECT_GE(first.width, 360);
    EXPECT_GT(first.height, first.width);
    EXPECT_GE(first.fps, 29.0);
    EXPECT_GE(first.seconds, 4.0);
    EXPECT_LE(first.seconds, 30.0);
    // Drawn, and moving: no two of the four pictures are the same, and none is one flat colour.
    for (size_t a = 0; a < first.pictures.size(); ++a) {
        // Must stop the test on an empty picture, since p[0] is read next.
        ASSERT_FALSE(first.pictures[a].empty()) << a;
        const std::vector<uint8_t>& p = first.pictures[a];
        // The count of bytes equal to the first reaches the full size only when the whole picture
        // repeats one byte value.
        EXPECT_NE(std::count(p.begin(), p.end(), p[0]), static_cast<long>(p.size())) << a;
        for (size_t b = a + 1; b < first.pictures.size(); ++b) EXPECT_NE(p, first.pictures[b]) << a << " " << b;
    }

    ProgramResult film = RunProgram("--headless --replay '" + replay + "' --export-clip '" + again +
                                    "' --data-dir '" + fresh.path + "'");
    ASSERT_EQ(film.exitCode, 0) << film.err;
    // Only the lengths are compared, to within 0.2 seconds, not the pictures or the bytes of the
    // two clips.
    EXPECT_NEAR(ReadClip(again).seconds, first.seconds, 0.2);
}

TEST(ClipExportTest, AReplayThatIsNotOneOrIsDamagedIsRefusedWithItsReason) {
    TempDir out;
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    // The length 20 is given because the text holds zero bytes: built from the bare literal, the
    // string would end after its first 5 bytes. With "short" added the file is 25 bytes long.
    const Case cases[] = {
        {"text.bfr", "hello", "not a replay file"},
        {"cut.bfr", std::string("BFRP\x01\0\0\0\x10\0\0\0\x40\0\0\0\0\0\0\0", 20) + "short", "cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = out.File(c.name);
        {
            // The inner block closes the stream, which flushes the bytes to disk before the
            // program opens the file.
            std::ofstream file(path, std::ios::binary);
            file << c.bytes;
        }
        ProgramResult run = RunProgram("--headless --replay '" + path + "' --data-dir '" + out.path + "'");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    // The name is refused from the command line, so no round has to be played to reach this
    // message.
    ProgramResult bad = RunProgram("--headless --autoplay 1 --export-clip clip.avi");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find(".webm or .mp4"), std::string::npos) << bad.err;
}

}  // namespace
