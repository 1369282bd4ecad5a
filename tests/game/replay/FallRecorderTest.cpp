// Every fall is recorded from the jump to its end: the player's body goes from the ledge to the
// ground in it, the camera follows, and each break shown is an event with its rating word.
#include "fixtures/BootedGame.h"
#include "fixtures/ProgramRun.h"
#include "fixtures/TempDir.h"

#include "app/AutoPlayer.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/progression/DataManager.h"
#include "game/replay/FallRecorder.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplayTracks.h"

#include <glm/geometric.hpp>
#include <map>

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

// A versus round is recorded with every opponent's body, plays again from its result screen with
// the opponents falling too, and is small: forty seconds of the busiest versus level (six
// opponents, each kept at half the rate) fit in 256 KiB.
TEST(FallRecorderTest, AVersusRoundIsRecordedWithEveryOpponentFitsAndPlaysAgainFromItsResult) {
    BootedGame game;
    ASSERT_TRUE(game.runtime().RunUntil([] { return DataManager::I() != nullptr; }, 5.0));
    DataManager::I()->SaveData().PVPLevel = 3;  // versus_04: the most bytes a second of the six
    eng::SceneObject* driver =
        game.runtime().GetWorld().CreateObject("AutoPlayer", &game.runtime().Scenes().Survivors());
    auto* bot = driver->AddComponent<AutoPlayer>();
    bot->rounds = 1;
    bot->versusEvery = 1;
    ASSERT_TRUE(game.runtime().RunUntil([&] { return game.Shown("PanelGameWin"); }, 150.0));
    driver->SetActive(false);

    eng::World& world = game.runtime().GetWorld();
    const eng::Replay& fall = world.FindFirstActive<FallRecorder>()->LastFall();
    EXPECT_TRUE(fall.versus);
    EXPECT_EQ(fall.scene, "versus_04");
    std::vector<int> opponents;
    for (size_t k = 0; k < fall.tracks.size(); ++k)
        if (fall.tracks[k].find("/Npcs/") != std::string::npos && fall.tracks[k].ends_with("/Model/Hips"))
            opponents.push_back(static_cast<int>(k));
    ASSERT_EQ(opponents.size(), 6u);
    const size_t bytes = fall.Encode().size();
    EXPECT_LE(static_cast<double>(bytes) * 40.0 / fall.Length(), 256.0 * 1024.0)
        << bytes << " bytes for " << fall.Length() << " s";

    ASSERT_TRUE(game.Press("Replay"));
    auto* player = world.FindFirstActive<ReplayPlayer>();
    ASSERT_TRUE(player->Playing());
    game.runtime().RunFor(3.0);
    // Every opponent is where it was at this moment of the fall.
    std::map<std::string, eng::Transform*> bodies;
    for (auto& [name, transform] : ReplayTracks::Bodies(world)) bodies[name] = transform;
    for (int k : opponents) {
        ASSERT_TRUE(bodies.count(fall.tracks[k])) << fall.tracks[k];
        EXPECT_LT(glm::length(bodies[fall.tracks[k]]->Position() - fall.PoseAt(player->Time(), k).position), 0.05f)
            << fall.tracks[k];
    }
    ASSERT_TRUE(game.Press("Close"));
    EXPECT_TRUE(game.runtime().RunUntil([&] { return game.Shown("PanelGameWin"); }, 2.0));

    // And from its file, on a fresh data folder: the game reloads into its versus level to play it.
    TempDir fresh;
    std::string path = game.data.File("versus.bfr"), error;
    ASSERT_TRUE(fall.Save(path, error)) << error;
    ProgramResult run = RunProgram("--headless --replay '" + path + "' --data-dir '" + fresh.path + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nlohmann::json line = nlohmann::json::parse(run.out.substr(run.out.rfind('{')));
    EXPECT_NEAR(line["seconds"].get<double>(), fall.Length(), 0.1);
}

}  // namespace
