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

// Reads a little-endian value from its top byte down: the bytes 80 BB 00 00 give 0xBB80, which is
// 48000. The unsigned char cast stops bytes from 0x80 up from sign-extending over those already
// shifted in. The caller makes sure that at + 3 lies inside the string.
uint32_t Read32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}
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
    // The fixed offsets below need the whole 44-byte header, so a shorter file ends the test here.
    ASSERT_GE(bytes.size(), 44u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Read16(bytes, 20), 1);       // PCM
    EXPECT_EQ(Read16(bytes, 22), 2);       // stereo
    EXPECT_EQ(Read32(bytes, 24), 48000u);  // frames per second
    EXPECT_EQ(Read16(bytes, 34), 16);      // bits
    // 90 frames of 1/60 s, 800 sample frames each, 4 bytes a frame.
    EXPECT_EQ(Read32(bytes, 40), 90u * 800u * 4u);
    // 288000 bytes of samples make a file of 288044, with nothing after them.
    EXPECT_EQ(bytes.size(), 44u + 90u * 800u * 4u);
    // The RIFF size leaves out the tag before it and its own four bytes, hence the 8.
    EXPECT_EQ(Read32(bytes, 4), bytes.size() - 8);
}

TEST(AudioOutTest, TwoBotRoundsPeakNearMinusSixDecibelsAndNeverClip) {
    TempDir data;
    std::string wav = data.File("rounds.wav");
    ProgramResult run = RunProgram("--headless --data-dir '" + data.path +
                                   "' --autoplay 2 --seed 3 --audio-out '" + wav + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string bytes = ReadText(wav);
    // At 48000 frames of 4 bytes a second, this asks for more than 20 seconds of sound.
    ASSERT_GT(bytes.size(), 44u + 48000u * 4u * 20u);
    int peak = 0;
    size_t atFullScale = 0;
    for (size_t at = 44; at + 1 < bytes.size(); at += 2) {
        // The cast to int16_t restores the sign, so 0xFFFF becomes -1. Widening to int lets abs
        // take -32768, which has no positive 16-bit counterpart.
        int sample = static_cast<int16_t>(Read16(bytes, at));
        peak = std::max(peak, std::abs(sample));
        if (std::abs(sample) >= 32767) ++atFullScale;
    }
    // Decibels below full scale: a peak of 16384 gives about -6.02. A silent file gives minus
    // infinity, which fails the lower bound.
    double peakDb = 20.0 * std::log10(peak / 32768.0);
    EXPECT_EQ(atFullScale, 0u);
    // The loudest moments are an X-ray break's two cracks, or a crack with an explosion.
    EXPECT_LT(peakDb, -2.0);
    // Together the two bounds admit peaks from about 13000 to 26000.
    EXPECT_GT(peakDb, -8.0);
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
    // The whole of stderr is compared, so a log line beside the message fails the case too.
    EXPECT_EQ(run.err, std::string("bonefall: ") + GetParam().message + "\n");
    EXPECT_TRUE(run.out.empty()) << run.out;
}

// The lambda makes each name part of the test's name, where gtest takes only letters, digits and
// underscores, without duplicates.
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
