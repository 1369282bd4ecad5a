// A replay reads back as it was recorded, within its precision; a long fall stays small; a file of
// another version or a damaged one is refused with its reason.
#include "engine/replay/Replay.h"

#include <cmath>
#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

namespace {

// A tumbling fall of `bodies` bodies sampled `rate` times a second for `seconds`, with a
// slow-motion stretch.
eng::Replay Tumble(int bodies, double seconds, double rate = 50.0) {
    eng::Replay r;
    r.levelIndex = 7;
    r.scene = "level_06";
    r.skin = "CameraMan";
    r.seed = 42;
    // The player's eleven bones, then the opponents'.
    for (int b = 0; b < bodies; ++b)
        r.tracks.push_back((b < 11 ? "Player/Bone" : "versus_03/Npcs/Npc/Bone") + std::to_string(b));
    r.tracks.push_back("~camera");
    const int samples = static_cast<int>(seconds * rate);
    double game = 0;
    for (int s = 0; s < samples; ++s) {
        double t = s / rate;
        r.times.push_back(t);
        game += (t > 10 && t < 12) ? 0.2 / rate : 1.0 / rate;
        r.gameTimes.push_back(game);
        r.fovs.push_back(60.0f + 5.0f * static_cast<float>(std::sin(t)));
        float fall = static_cast<float>(100.0 - 4.9 * std::min(t, 4.0) * std::min(t, 4.0) - 20 * std::max(t - 4, 0.0) * 0.2);
        for (int b = 0; b <= bodies; ++b) {
            eng::ReplayPose p;
            p.position = {0.3f * b + std::sin(static_cast<float>(t) * 1.3f), fall + 0.2f * b, static_cast<float>(t) * 0.5f};
            p.rotation = glm::angleAxis(static_cast<float>(t) * (1.0f + 0.1f * b), glm::normalize(glm::vec3(1, 0.3f * b, 0.5f)));
            r.poses.push_back(p);
        }
    }
    r.events.push_back({3.25, "break", "Skull", "GREAT!", 20, {1, 50, 2}});
    r.events.push_back({3.25, "sound", "SFX_BreakBone", "", 0, {1, 50, 2}});
    return r;
}

TEST(ReplayTest, AFallReadsBackAsRecordedToTwoMillimetresAndATenthOfADegree) {
    eng::Replay original = Tumble(11, 5.0);
    eng::Replay back;
    std::string error;
    ASSERT_TRUE(eng::Replay::Decode(original.Encode(), back, error)) << error;
    EXPECT_EQ(back.levelIndex, 7);
    EXPECT_EQ(back.scene, "level_06");
    EXPECT_EQ(back.skin, "CameraMan");
    EXPECT_EQ(back.seed, 42u);
    EXPECT_EQ(back.tracks, original.tracks);
    ASSERT_EQ(back.SampleCount(), original.SampleCount());
    ASSERT_EQ(back.events.size(), 2u);
    EXPECT_EQ(back.events[0].text, "GREAT!");
    EXPECT_EQ(back.events[0].value, 20);
    EXPECT_DOUBLE_EQ(back.events[0].time, 3.25);
    float worstMove = 0, worstTurn = 0;
    for (size_t s = 0; s < back.SampleCount(); ++s) {
        EXPECT_NEAR(back.times[s], original.times[s], 0.0005);
        EXPECT_NEAR(back.gameTimes[s], original.gameTimes[s], 0.0005);
        for (size_t k = 0; k < back.tracks.size(); ++k) {
            worstMove = std::max(worstMove, glm::length(back.Pose(s, k).position - original.Pose(s, k).position));
            float dot = std::min(1.0f, std::abs(glm::dot(back.Pose(s, k).rotation, original.Pose(s, k).rotation)));
            worstTurn = std::max(worstTurn, glm::degrees(2.0f * std::acos(dot)));
        }
    }
    EXPECT_LE(worstMove, 0.002f);
    EXPECT_LE(worstTurn, 0.1f);
}

TEST(ReplayTest, AFortySecondFallFitsIn256KiBEvenWithSixOpponentsTumblingAllTheWay) {
    // Sampled as the recorder samples (every other fixed step): the player's eleven bones and the
    // camera, then the player and six opponents.
    EXPECT_LE(Tumble(11, 40.0, 25.0).Encode().size(), 64u * 1024u);
    EXPECT_LE(Tumble(77, 40.0, 25.0).Encode().size(), 256u * 1024u);
}

// The opponents' bodies are kept at every other sample and filled in between: a tumbling body
// reads back within a centimetre and a degree; the player's stay exact to their precision. A file
// of the first version, which kept every body at every sample, still reads.
TEST(ReplayTest, OpponentsAtHalfTheRateReadBackCloseAndAFirstVersionFileStillReads) {
    eng::Replay original = Tumble(22, 4.0, 25.0);
    eng::Replay back;
    std::string error;
    ASSERT_TRUE(eng::Replay::Decode(original.Encode(), back, error)) << error;
    ASSERT_EQ(back.SampleCount(), original.SampleCount());
    float worstMove[2] = {0, 0}, worstTurn[2] = {0, 0};
    for (size_t s = 0; s < back.SampleCount(); ++s)
        for (size_t k = 0; k < back.tracks.size(); ++k) {
            const int half = eng::Replay::Stride(back.tracks[k]) == 2;
            worstMove[half] = std::max(worstMove[half], glm::length(back.Pose(s, k).position - original.Pose(s, k).position));
            float dot = std::min(1.0f, std::abs(glm::dot(back.Pose(s, k).rotation, original.Pose(s, k).rotation)));
            worstTurn[half] = std::max(worstTurn[half], glm::degrees(2.0f * std::acos(dot)));
        }
    EXPECT_LE(worstMove[0], 0.002f);
    EXPECT_LE(worstTurn[0], 0.1f);
    EXPECT_LE(worstMove[1], 0.01f);
    EXPECT_LE(worstTurn[1], 1.0f);
    EXPECT_EQ(eng::Replay::Stride("~camera"), 1);
    EXPECT_EQ(eng::Replay::Stride("Player/Model/Hips"), 1);
    EXPECT_EQ(eng::Replay::Stride("level_01/Props/Passerby/Character/Model/Hips"), 2);

    // The first version's file is this one's with every body at every sample and no strides.
    eng::Replay player = Tumble(11, 2.0, 25.0);
    std::vector<uint8_t> bytes = player.Encode();
    bytes[4] = 1;
    ASSERT_TRUE(eng::Replay::Decode(bytes, back, error)) << error;
    EXPECT_EQ(back.SampleCount(), player.SampleCount());
    EXPECT_LE(glm::length(back.Pose(7, 3).position - player.Pose(7, 3).position), 0.002f);
}

TEST(ReplayTest, PlaybackBetweenSamplesFollowsTheBodySmoothly) {
    eng::Replay r = Tumble(1, 2.0);
    eng::ReplayPose mid = r.PoseAt(0.51, 0);
    EXPECT_GT(mid.position.z, r.Pose(25, 0).position.z);
    EXPECT_LT(mid.position.z, r.Pose(26, 0).position.z);
    EXPECT_EQ(r.PoseAt(-1.0, 0).position, r.Pose(0, 0).position);
    EXPECT_EQ(r.PoseAt(99.0, 0).position, r.Pose(r.SampleCount() - 1, 0).position);
}

TEST(ReplayTest, AnotherVersionOrADamagedFileIsRefusedWithItsReason) {
    const std::vector<uint8_t> good = Tumble(11, 2.0).Encode();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* says;
    };
    std::vector<Case> cases;
    cases.push_back({"nothing", {}, "not a replay"});
    cases.push_back({"a picture", {0x89, 'P', 'N', 'G', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "not a replay"});
    std::vector<uint8_t> newer = good;
    newer[4] = 3;
    cases.push_back({"a later version", newer, "version 3"});
    std::vector<uint8_t> cut(good.begin(), good.end() - 10);
    cases.push_back({"cut short", cut, "cut short"});
    std::vector<uint8_t> flipped = good;
    flipped[good.size() / 2] ^= 0x40;
    cases.push_back({"a flipped bit", flipped, "checksum"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Replay out;
        out.scene = "untouched";
        std::string error;
        EXPECT_FALSE(eng::Replay::Decode(c.bytes, out, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(out.scene, "untouched");
    }
}

}  // namespace
