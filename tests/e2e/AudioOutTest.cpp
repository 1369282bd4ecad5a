// --audio-out: the headless mix written as a WAV, and the ways the flag is refused.
#include "fixtures/ProgramRun.h"
#include "fixtures/TempDir.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// Puts a little-endian number together from its highest byte down: bytes 80 BB 00 00 become
// 0x0000BB80, which is 48000. The cast to unsigned char stops a byte of 0x80 or more from being
// sign-extended over the others. Nothing here checks the length, so callers must first know that
// at + 3 lies inside the string.
uint32_t Read32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}
// Low byte first, as in Read32; the shift binds tighter than the |, so only the second byte moves
// up. The result is unsigned, and a caller reading a sample must cast it to int16_t to get
// negative values back.
uint16_t Read16(const std::string& bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                 static_cast<unsigned char>(bytes[at + 1]) << 8);
}

TEST(AudioOutTest, TimedRunWritesEverySampleOfItsFrames) {
    TempDir data;
    std::string wav = data.File("run.wav");
    ProgramResult run =
        RunProgram("--headless --data-dir '" + data.path + "' --run-seconds 1.5 --audio-out '" + wav + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("wrote 1.5 s of sound to"), std::string::npos) << run.err;
    std::string bytes = ReadText(wav);
    // Stops the test here on a short file, because the header reads below index the string
    // directly.
    ASSERT_GE(bytes.size(), 44u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Read16(bytes, 20), 1);       // PCM
    EXPECT_EQ(Read16(bytes, 22), 2);       // stereo
    EXPECT_EQ(Read32(bytes, 24), 48000u);  // frames per second
    EXPECT_EQ(Read16(bytes, 34), 16);      // bits
    // 90 frames of 1/60 s, 800 sample frames each, 4 bytes a frame.
    EXPECT_EQ(Read32(bytes, 40), 90u * 800u * 4u);
    // 90 * 800 * 4 is 288000 bytes of samples, so the file is 288044 bytes long and the RIFF size,
    // which leaves out its own first 8 bytes, is 288036.
    EXPECT_EQ(bytes.size(), 44u + 90u * 800u * 4u);
    EXPECT_EQ(Read32(bytes, 4), bytes.size() - 8);
}

TEST(AudioOutTest, TwoBotRoundsStayUnderTheCeilingInStereoAndAreNeverDead) {
    TempDir data;
    std::string wav = data.File("rounds.wav");
    ProgramResult run = RunProgram("--headless --data-dir '" + data.path +
                                   "' --autoplay 2 --seed 3 --audio-out '" + wav + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string bytes = ReadText(wav);
    // More than 20 seconds of sound, so the measurements below rest on real play and the search
    // for quiet gets well past its seven-second start.
    ASSERT_GT(bytes.size(), 44u + 48000u * 4u * 20u);
    int peak = 0;
    size_t atFullScale = 0, quiet = 0, longestQuiet = 0;
    double mid = 0.0, side = 0.0;
    const size_t sevenSeconds = 44 + 7u * 48000u * 4u;
    // One step is one stereo frame of two 16-bit samples; the at + 3 bound leaves out an
    // incomplete frame at the end.
    for (size_t at = 44; at + 3 < bytes.size(); at += 4) {
        int left = static_cast<int16_t>(Read16(bytes, at)), right = static_cast<int16_t>(Read16(bytes, at + 2));
        peak = std::max({peak, std::abs(left), std::abs(right)});
        if (std::abs(left) >= 32767 || std::abs(right) >= 32767) ++atFullScale;
        // The sum of the sides can reach 65536 in size, whose square does not fit an int, so one
        // factor becomes a double before the multiplication.
        mid += double(left + right) * (left + right);
        side += double(left - right) * (left - right);
        // Digital silence: both sides under -80 dBFS.
        bool silent = std::abs(left) < 4 && std::abs(right) < 4;
        // Counts quiet frames in a row. A louder frame, or one before the seven-second mark, sets
        // the count back to 0.
        quiet = silent && at >= sevenSeconds ? quiet + 1 : 0;
        longestQuiet = std::max(longestQuiet, quiet);
    }
    // With 32768 as 0 dB, a peak of 29204 is just under -1 dB and passes, while 29205 fails. A
    // file of pure silence gives minus infinity and fails the lower bound.
    double peakDb = 20.0 * std::log10(peak / 32768.0);
    EXPECT_EQ(atFullScale, 0u);
    // The limiter holds everything at -1 dBFS and under, and the loud moments reach it.
    EXPECT_LE(peakDb, -1.0);
    EXPECT_GT(peakDb, -3.0);
    // Identical sides leave side at 0 and the logarithm at minus infinity, so a mono mix fails.
    EXPECT_GT(10.0 * std::log10(side / mid), -50.0) << "not mono";
    EXPECT_LT(longestQuiet, 48000u * 5u / 2u) << "no dead air past the loading screen";
}

struct BadAudioOut {
    const char* name;
    std::string arguments;
    const char* message;
};

class AudioOutErrorTest : public ::testing::TestWithParam<BadAudioOut> {};

TEST_P(AudioOutErrorTest, EndsWithOneLineAndExitCodeTwo) {
    TempDir data;
    ProgramResult run = RunProgram(GetParam().arguments + " --data-dir '" + data.path + "'");
    EXPECT_EQ(run.exitCode, 2);
    // The whole of stderr is compared, so a second line or a log message beside the error fails
    // the case too.
    EXPECT_EQ(run.err, std::string("bonefall: ") + GetParam().message + "\n");
    EXPECT_TRUE(run.out.empty()) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioOutErrorTest,
    ::testing::Values(
        BadAudioOut{"EmptyName", "--headless --audio-out '' --run-seconds 1",
                    "--audio-out: the file name is empty"},
        BadAudioOut{"NotAWav", "--headless --audio-out round.mp3 --run-seconds 1",
                    "--audio-out: round.mp3 is not a file name ending in .wav"},
        BadAudioOut{"OnlyTheExtension", "--headless --audio-out .wav --run-seconds 1",
                    "--audio-out: .wav is not a file name ending in .wav"},
        BadAudioOut{"WithoutHeadless", "--audio-out round.wav --run-seconds 1",
                    "--audio-out: needs --headless (it records the headless mix)"},
        BadAudioOut{"FolderMissing", "--headless --audio-out /nonexistent/bonefall/round.wav --run-seconds 1",
                    "--audio-out: cannot write /nonexistent/bonefall/round.wav: No such file or directory"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
