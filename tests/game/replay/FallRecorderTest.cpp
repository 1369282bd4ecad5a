// Every fall is recorded from the jump to its end: the player's body goes from the ledge to the
// ground in it, the camera follows, and each break shown is an event with its rating word.
#include "fixtures/BootedGame.h"

#include "app/AutoPlayer.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/replay/FallRecorder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

TEST(FallRecorderTest, ABotFallIsRecordedFromTheLedgeToTheGroundWithItsBreaksAndReadsBackFromItsFile) {
    BootedGame game;
    eng::SceneObject* driver =
        game.runtime().GetWorld().CreateObject("AutoPlayer", &game.runtime().Scenes().Survivors());
    auto* bot = driver->AddComponent<AutoPlayer>();
    bot->rounds = 1;
    nlohmann::json line;
    bot->report = [&line](const std::string& text) { line = nlohmann::json::parse(text); };
    ASSERT_TRUE(game.runtime().RunUntil([bot] { return bot->Done(); }, 150.0));
    auto* recorder = game.runtime().GetWorld().FindFirstActive<FallRecorder>();
    ASSERT_NE(recorder, nullptr);
    const eng::Replay& fall = recorder->LastFall();
    ASSERT_GT(fall.SampleCount(), 100u);
    EXPECT_EQ(fall.scene, "level_01");
    // About as long as the round's game time, and longer in real time when slow motion ran.
    EXPECT_GE(fall.Length() + 1.0, line["seconds"].get<double>() - 3.0);

    const int pelvis = fall.TrackIndex("Player/Model/Hips");
    const int camera = fall.TrackIndex("~camera");
    ASSERT_GE(pelvis, 0) << "tracks: " << nlohmann::json(fall.tracks).dump();
    ASSERT_GE(camera, 0);
    const float top = fall.Pose(0, pelvis).position.y;
    const float bottom = fall.Pose(fall.SampleCount() - 1, pelvis).position.y;
    EXPECT_GT(top - bottom, 30.0f) << "the pelvis fell from " << top << " to " << bottom;
    // The camera stays with the body all the way down.
    for (size_t s = 0; s < fall.SampleCount(); s += 25)
        EXPECT_LT(glm::length(fall.Pose(s, camera).position - fall.Pose(s, pelvis).position), 25.0f) << s;

    int breaks = 0;
    for (auto& [bone, count] : line["breaks"].items()) breaks += count.get<int>();
    int events = 0;
    for (const eng::ReplayEvent& e : fall.events)
        if (e.kind == "break") {
            ++events;
            EXPECT_NE(e.text.find('+'), std::string::npos) << e.text;
            EXPECT_TRUE(line["breaks"].contains(e.name)) << e.name;
        }
    EXPECT_EQ(events, breaks);

    std::string path = game.data.File("fall.bfr"), error;
    ASSERT_TRUE(fall.Save(path, error)) << error;
    eng::Replay back;
    ASSERT_TRUE(eng::Replay::Load(path, back, error)) << error;
    EXPECT_EQ(back.tracks, fall.tracks);
    EXPECT_EQ(back.SampleCount(), fall.SampleCount());
    EXPECT_LE(std::filesystem::file_size(path), 256u * 1024u);
}

}  // namespace
